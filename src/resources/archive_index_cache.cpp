/*
 * Hands out parsed indexes, reusing one while the file's size and modification time stay the same.
 */
#include "resources/archive_index_cache.h"

namespace velkan {

const ArchiveIndex* ArchiveIndexCache::get(const std::string& path, ArchiveFormat format) {
    auto key = std::make_pair(format, path);
    // Taken before the read: if the file changes in between, the older stamp no longer matches and
    // the next call reads again.
    std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp) {
        indexes_.erase(key);
        return nullptr;
    }
    auto it = indexes_.find(key);
    if (it != indexes_.end() && it->second.stamp == *stamp) return &it->second.index;
    std::optional<ArchiveIndex> index = readArchiveIndex(path, format);
    if (!index) {
        indexes_.erase(key);
        return nullptr;
    }
    Cached& cached = indexes_[key];
    cached = {*stamp, std::move(*index)};
    // Map nodes do not move, so this pointer outlives later insertions, but not a reload or
    // removal of the same key.
    return &cached.index;
}

}  // namespace velkan
