/*
 * Probes process ids without disturbing their owners and reads such ids from the front of a name.
 */
#include "platform/leftovers.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <climits>

namespace velkan {

bool processIsGone(long pid) {
    if (pid <= 0 || pid > INT_MAX) return false;  // kill() would reach a group
    // Signal 0 delivers nothing; EPERM means the process exists, so only ESRCH proves it gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

std::optional<long> leadingProcessId(std::string_view text) {
    long pid = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // "123-a" gives 123; "123" and "-a" give none.
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() ||
        *end != '-') {
        return std::nullopt;
    }
    return pid;
}

}  // namespace velkan
