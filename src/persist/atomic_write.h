#pragma once
#include <sys/types.h>
#include <cstdint>

#include <span>
#include <string>

namespace velkan {

// The file calls a write is made of, in the order it makes them; a test
// watches or fails them.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
};
// The system's own calls.
FileCalls& systemFileCalls();

// Replaces the file at `path` with `bytes` so that a crash, a kill or a full
// disk at any moment leaves either the old file or the new one whole: the
// bytes go to a temporary file beside it, reach the disk, and are renamed
// over it. On failure the old file is untouched, no temporary file stays,
// and `error` says why.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, FileCalls& calls = systemFileCalls());

// Removes from `directory` the temporary files of writers that were killed
// before their rename: those whose process is gone. A live writer's stay.
void sweepStaleTemporaries(const std::string& directory);

}  // namespace velkan
