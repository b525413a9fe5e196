/*
 * Replaces a file by writing a temporary one in the same directory and renaming it over the
 * target. The order matters: the bytes are written and synced before the rename, and the directory
 * is synced after it. Until the rename, the target is not touched.
 */
#include "persist/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace velkan {
namespace {

constexpr int kTemporaryNameTries = 100;

// Unique among the processes and among the engines of one process.
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// O_EXCL refuses an existing name, so a leftover file is passed over and the counter gives the
// next name. Other errors end the search at once, with errno set for the caller.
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
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of nothing sets no errno, so one is supplied for the message.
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

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
    std::string temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink may overwrite errno.
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncDirectory(path);
        return true;
    }
    // Here `written` means that the rename was what failed.
    if (written) savedErrno = errno;
    ::unlink(temporary.c_str());
    error = std::strerror(savedErrno);
    return false;
}

}  // namespace velkan
