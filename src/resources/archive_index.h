#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkan {

enum class ArchiveFormat { Vka, Plain };

// One index entry. Plain archives store every member as it is: kind 0,
// with the one length in both length fields.
struct ArchiveEntry {
    std::string name;  // Shift-JIS, as stored
    uint8_t kind = 0;
    uint32_t offset = 0;  // from the data start
    uint32_t storedLength = 0;
    uint32_t unpackedLength = 0;
};

// The index of one archive file, read once. `complete` is false when the
// header or the index ended early or held a name too long to be one; the
// entries read in full before that point still count.
struct ArchiveIndex {
    uint32_t dataStart = 0;
    uint16_t declaredCount = 0;
    std::vector<ArchiveEntry> entries;
    bool headerRead = false;  // false: the file is shorter than the header
    bool complete = false;

    // The first entry whose stored name is exactly `name`, or null.
    const ArchiveEntry* find(const std::string& name) const;

    std::unordered_map<std::string, size_t> firstEntryByName;
};

ArchiveIndex parseArchiveIndex(std::span<const uint8_t> bytes, ArchiveFormat format);

// The most bytes an index of `entryCount` entries can take, header included.
size_t maxArchiveIndexSize(uint16_t entryCount, ArchiveFormat format);

}  // namespace velkan
