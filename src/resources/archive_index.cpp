/*
 * Decodes an archive's index from bytes already in memory: a header with the entry count and data
 * start, then entries made of a NUL-terminated name and big-endian fields. parseArchiveIndex moves
 * one cursor through them and stops at the first entry that does not fit. The entries found so far
 * are kept and `complete` is not set, which tells readArchiveIndex to try with more bytes.
 */
#include "resources/archive_index.h"

#include <algorithm>
#include <cstring>

#include "base/big_endian.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

size_t entryFieldsSize(ArchiveFormat format) {
    return format == ArchiveFormat::Vka ? kVkaEntryFieldsSize : kPlainEntryFieldsSize;
}

// The entry at `at`, or false when the bytes end first or the name has no
// NUL within its limit. `at` moves past the entry.
bool parseEntry(std::span<const uint8_t> bytes, size_t& at, ArchiveFormat format,
                ArchiveEntry& entry) {
    // `at` must not lie past the end, or the subtraction would wrap. The extra 1 leaves room for
    // the NUL after a name of full length.
    size_t nameLimit = std::min(bytes.size() - at, kMaxMemberNameLength + 1);
    const void* nul = std::memchr(bytes.data() + at, 0, nameLimit);
    if (!nul) return false;
    size_t nameLength = static_cast<const uint8_t*>(nul) - (bytes.data() + at);
    size_t end = at + nameLength + 1 + entryFieldsSize(format);
    if (end > bytes.size()) return false;
    entry.name.assign(reinterpret_cast<const char*>(bytes.data() + at), nameLength);
    const uint8_t* fields = bytes.data() + at + nameLength + 1;
    if (format == ArchiveFormat::Vka) {
        // One byte of kind, then 32-bit numbers at 1, 5 and 9: 13 bytes, which kVkaEntryFieldsSize
        // has to cover for the check above to hold.
        entry.kind = fields[0];
        entry.offset = readBigEndian32(fields + 1);
        entry.storedLength = readBigEndian32(fields + 5);
        entry.unpackedLength = readBigEndian32(fields + 9);
    } else {
        entry.kind = kStoredMember;
        entry.offset = readBigEndian32(fields);
        // The plain format has a single length, so stored and unpacked size are the same.
        entry.storedLength = entry.unpackedLength = readBigEndian32(fields + 4);
    }
    at = end;
    return true;
}

}  // namespace

const ArchiveEntry* ArchiveIndex::find(const std::string& name) const {
    auto it = firstEntryByName.find(name);
    return it == firstEntryByName.end() ? nullptr : &entries[it->second];
}

ArchiveIndex parseArchiveIndex(std::span<const uint8_t> bytes, ArchiveFormat format) {
    ArchiveIndex index;
    if (bytes.size() < kArchiveHeaderSize) return index;
    index.declaredCount = readBigEndian16(bytes.data());
    index.dataStart = readBigEndian32(bytes.data() + 2);
    index.headerRead = true;
    // An entry takes at least its NUL and fields: a count the bytes cannot
    // hold must not reserve memory for it.
    size_t fitting = (bytes.size() - kArchiveHeaderSize) / (1 + entryFieldsSize(format));
    index.entries.reserve(std::min<size_t>(index.declaredCount, fitting));
    size_t at = kArchiveHeaderSize;
    for (uint16_t i = 0; i < index.declaredCount; ++i) {
        ArchiveEntry entry;
        if (at == bytes.size() || !parseEntry(bytes, at, format, entry)) return index;
        // emplace leaves a name already present alone, so find answers the first of several
        // entries with the same name. Done before the push, while size() is still this entry's
        // position and its name has not been moved away.
        index.firstEntryByName.emplace(entry.name, index.entries.size());
        index.entries.push_back(std::move(entry));
    }
    index.complete = true;
    return index;
}

// An upper bound that takes each name at its full length plus the NUL; a real index is usually
// shorter.
size_t maxArchiveIndexSize(uint16_t entryCount, ArchiveFormat format) {
    return kArchiveHeaderSize +
           size_t(entryCount) * (kMaxMemberNameLength + 1 + entryFieldsSize(format));
}

}  // namespace velkan
