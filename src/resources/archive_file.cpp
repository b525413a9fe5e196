/*
 * Reads archives from disk, opening the file anew for each read. readArchiveIndex fetches the
 * bytes and leaves decoding to parseArchiveIndex, starting with a short read and repeating with a
 * longer one if the index was cut off. ArchiveIndexCache keeps the results and compares size and
 * modification time at each lookup to decide whether to read again.
 */
#include "resources/archive_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/big_endian.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

uint64_t sizeOf(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    // tellg answers -1 on failure, which the cast would turn into an enormous size; it counts as
    // an empty file instead.
    return end < 0 ? 0 : uint64_t(end);
}

// Up to `length` bytes from `offset`; fewer when the file ends or fails.
std::vector<uint8_t> readAt(std::ifstream& in, uint64_t offset, uint64_t length) {
    std::vector<uint8_t> bytes(length);
    // A short read before this one leaves the stream in a failed state, in which seekg would do
    // nothing.
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(length));
    bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace

std::optional<ArchiveIndex> readArchiveIndex(const std::string& path, ArchiveFormat format) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    uint64_t size = sizeOf(in);
    std::vector<uint8_t> header = readAt(in, 0, std::min<uint64_t>(size, kArchiveHeaderSize));
    // Too short for a header still gives an index, one without headerRead set; nullopt is kept for
    // a file that cannot be opened.
    if (header.size() < kArchiveHeaderSize) return parseArchiveIndex(header, format);
    // Both terms are at least kArchiveHeaderSize here, which the clamp below needs, as its lower
    // bound must not exceed its upper.
    uint64_t whole =
        std::min<uint64_t>(size, maxArchiveIndexSize(readBigEndian16(header.data()), format));
    // Packers put the data right after the index: that much is usually all.
    uint64_t likely =
        std::clamp<uint64_t>(readBigEndian32(header.data() + 2), kArchiveHeaderSize, whole);
    ArchiveIndex index = parseArchiveIndex(readAt(in, 0, likely), format);
    // With a data start of 500 and a bound of 4000, 500 bytes are read first, and 4000 only if the
    // entries run past them.
    if (!index.complete && likely < whole) index = parseArchiveIndex(readAt(in, 0, whole), format);
    return index;
}

std::optional<std::vector<uint8_t>> readFileRange(const std::string& path, uint64_t offset,
                                                  uint64_t length) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    uint64_t size = sizeOf(in);
    // Subtracts because offset + length could wrap around. With size 100 and offset 90, a length
    // of 10 passes and 11 is refused.
    if (offset > size || length > size - offset) return std::nullopt;
    std::vector<uint8_t> bytes = readAt(in, offset, length);
    if (bytes.size() != length) return std::nullopt;
    return bytes;
}

std::optional<FileStamp> fileStamp(const std::string& path) {
    std::error_code error;
    uint64_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    auto modified = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    // Raw clock ticks, used only to test whether two stamps are equal.
    return FileStamp{size, int64_t(modified.time_since_epoch().count())};
}

// The pointer leads into the map. Lookups of other keys leave it valid, but a later get for the
// same key may overwrite or erase what it points to.
const ArchiveIndex* ArchiveIndexCache::get(const std::string& path, ArchiveFormat format) {
    auto key = std::make_pair(format, path);
    // Taken before the index is read: if the file changes in between, the older stamp is stored
    // and the next lookup reads it again.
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
    return &cached.index;
}

}  // namespace velkan
