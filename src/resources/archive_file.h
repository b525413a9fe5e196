#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "resources/archive_index.h"

namespace velkan {

// Reading archive files by their path on disk. Nothing stays open between
// calls.

// The index, or none when the file cannot be opened. Reads only as much of
// the file as the index can take.
std::optional<ArchiveIndex> readArchiveIndex(const std::string& path, ArchiveFormat format);

// `length` bytes from `offset`, or none when the file cannot be opened or
// does not hold all of them.
std::optional<std::vector<uint8_t>> readFileRange(const std::string& path, uint64_t offset,
                                                  uint64_t length);

// What tells one version of a file from another.
struct FileStamp {
    uint64_t size = 0;
    int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> fileStamp(const std::string& path);

// Indexes read once per archive file and kept while the file stays the same,
// so that a lookup costs a hash probe, not a read of the whole index.
class ArchiveIndexCache {
public:
    // The index of the file at `path` (on disk), or null when it cannot be
    // opened. A file that changed since it was read is read again.
    const ArchiveIndex* get(const std::string& path, ArchiveFormat format);

private:
    struct Cached {
        FileStamp stamp;
        ArchiveIndex index;
    };
    std::map<std::pair<ArchiveFormat, std::string>, Cached> indexes_;
};

}  // namespace velkan
