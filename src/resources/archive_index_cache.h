#pragma once
#include <map>
#include <string>
#include <utility>

#include "resources/archive_file.h"
#include "resources/archive_index.h"

namespace velkan {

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
