#include "persist/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/leftovers.h"

namespace velkan {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr std::string_view kTemporaryInfix = ".tmp-";

// Unique among the processes and among the engines of one process.
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + std::string(kTemporaryInfix) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// The writer's process id, when `name` is "FILE.tmp-PID-N".
std::optional<long> temporaryWriter(std::string_view name) {
    size_t infix = name.rfind(kTemporaryInfix);
    if (infix == std::string_view::npos || infix == 0) return std::nullopt;
    std::string_view tail = name.substr(infix + kTemporaryInfix.size());
    auto pid = leadingProcessId(tail);
    std::string_view counter = tail.substr(tail.find('-') + 1);
    if (!pid || counter.empty() || counter.find_first_not_of("0123456789") != counter.npos)
        return std::nullopt;
    return pid;
}

int createTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = temporaryName(path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(size_t(written));
    }
    return true;
}

// The rename itself reaches the disk only with its directory.
void syncDirectory(const std::string& path) {
    std::string directory = std::filesystem::path(path).parent_path().string();
    int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void sweepStaleTemporaries(const std::string& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
        auto writer = temporaryWriter(entry.path().filename().string());
        if (writer && processIsGone(*writer)) std::filesystem::remove(entry.path(), ignored);
    }
}

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
    std::string temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncDirectory(path);
        return true;
    }
    if (written) savedErrno = errno;
    ::unlink(temporary.c_str());
    error = std::strerror(savedErrno);
    return false;
}

}  // namespace velkan
