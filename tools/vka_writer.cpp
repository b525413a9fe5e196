/*
 * Lays out a VKA archive in memory: a header with the member count and the start of the data, one
 * index entry per member, then the members' data in the same order. A first pass measures
 * everything and checks the limits before any byte is written.
 */
#include "vka_writer.h"

#include <stdexcept>

#include "base/big_endian.h"
#include "resources/resource_constants.h"

namespace velkan {

std::vector<uint8_t> writeVkaArchive(const std::vector<PackedMember>& members) {
    if (members.size() > kMaxArchiveEntries) {
        throw std::length_error("more than 65535 members");
    }
    uint64_t dataStart = kArchiveHeaderSize;
    uint64_t dataSize = 0;
    for (const PackedMember& member : members) {
        if (member.name.size() > kMaxMemberNameLength) {
            throw std::length_error("member name longer than 255 bytes");
        }
        dataStart += member.name.size() + 1 + kVkaEntryFieldsSize;
        dataSize += member.data.size();
    }
    // Summed in 64 bits and checked here, so that the 32-bit casts and the running offset below
    // cannot overflow.
    if (dataStart + dataSize > UINT32_MAX) throw std::length_error("archive larger than 4 GB");

    std::vector<uint8_t> out;
    out.reserve(dataStart + dataSize);
    appendBigEndian16(out, uint16_t(members.size()));
    appendBigEndian32(out, uint32_t(dataStart));
    uint32_t offset = 0;
    for (const PackedMember& member : members) {
        out.insert(out.end(), member.name.begin(), member.name.end());
        out.push_back(0);
        out.push_back(member.kind);
        // Counted from the start of the data, not of the file: members of 10 and 20 bytes get
        // offsets 0 and 10.
        appendBigEndian32(out, offset);
        appendBigEndian32(out, uint32_t(member.data.size()));
        appendBigEndian32(out, member.unpackedLength);
        offset += uint32_t(member.data.size());
    }
    for (const PackedMember& member : members) {
        out.insert(out.end(), member.data.begin(), member.data.end());
    }
    return out;
}

}  // namespace velkan
