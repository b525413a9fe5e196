/*
 * Writes a file by way of a temporary beside it, and clears away temporaries left by processes
 * that are gone. A write creates the temporary, fills it, syncs and closes it, renames it over the
 * target, then syncs the directory; a failure after creation and up to the rename unlinks the
 * temporary. The function that builds a temporary name and the one that parses it share one
 * pattern and must change together, since the sweep recognises its files by it.
 */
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
    // The third call in process 4321 turns envdata into envdata.tmp-4321-2.
    return path + std::string(kTemporaryInfix) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// The writer's process id, when `name` is "FILE.tmp-PID-N".
std::optional<long> temporaryWriter(std::string_view name) {
    // The last infix counts, so a target whose own name holds .tmp- still parses.
    size_t infix = name.rfind(kTemporaryInfix);
    if (infix == std::string_view::npos || infix == 0) return std::nullopt;
    std::string_view tail = name.substr(infix + kTemporaryInfix.size());
    auto pid = leadingProcessId(tail);
    std::string_view counter = tail.substr(tail.find('-') + 1);
    if (!pid || counter.empty() ||
        counter.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return pid;
}

int createTemporary(FileCalls& calls, const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = temporaryName(path);
        // O_EXCL makes a name that exists fail rather than be overwritten, as when a reused
        // process id meets a leftover.
        int fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; errno stays set for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(FileCalls& calls, int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A zero return sets no errno, and the caller would report a stale one.
            if (written == 0) errno = EIO;
            return false;
        }
        // A write may take only part: of 10 bytes with 4 taken, the next round offers 6.
        bytes = bytes.subspan(size_t(written));
    }
    return true;
}

// The rename itself reaches the disk only with its directory.
void syncDirectory(FileCalls& calls, const std::string& path) {
    std::string directory = std::filesystem::path(path).parent_path().string();
    int fd = calls.open(directory.empty() ? "." : directory.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // The new file is already in place, so failing here does not turn the write into a failure.
    if (fd < 0) return;
    calls.fsync(fd);
    calls.close(fd);
}

}  // namespace

int FileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::close(int fd) {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::unlink(const char* path) {
    return ::unlink(path);
}

FileCalls& systemFileCalls() {
    static FileCalls calls;  // stateless: one for every engine
    return calls;
}

void sweepStaleTemporaries(const std::string& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code ignored;
        // is_regular_file follows links, so links need their own test.
        if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
        auto writer = temporaryWriter(entry.path().filename().string());
        if (writer && processIsGone(*writer)) std::filesystem::remove(entry.path(), ignored);
    }
}

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, FileCalls& calls) {
    std::string temporary;
    int fd = createTemporary(calls, path, temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Without the fsync before the rename, a crash could leave the target's name on incomplete
    // data.
    bool written = writeAll(calls, fd, bytes) && calls.fsync(fd) == 0;
    // close and unlink can both overwrite errno, so the first failure's value is kept.
    int savedErrno = errno;
    if (calls.close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (written && calls.rename(temporary.c_str(), path.c_str()) == 0) {
        syncDirectory(calls, path);
        return true;
    }
    if (written) savedErrno = errno;
    calls.unlink(temporary.c_str());
    error = std::strerror(savedErrno);
    return false;
}

}  // namespace velkan
