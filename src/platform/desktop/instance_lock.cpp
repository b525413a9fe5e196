#include "platform/desktop/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace velkan {
namespace {

std::string lockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/DaruzAdez2";
    return "/tmp/DaruzAdez2-" + std::to_string(::getuid());
}

}  // namespace

// The descriptor stays open on purpose: the lock ends with the process.
// A lock file that cannot be made does not keep the game from starting.
bool takeInstanceLock() {
    int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(fd);
    return false;
}

}  // namespace velkan
