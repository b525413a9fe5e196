/*
 * Builds archives and LZSS streams as byte strings for the tests. An archive is an index followed
 * by the members' bytes; the index is a count, the data start and the entries, with the kind and
 * unpacked length written only for VKA. The index functions write the values they are given
 * unchecked, so a test can also describe a broken index.
 */
#include "archive_builder.h"

#include "lzss_encoder.h"

namespace velkan::test {
namespace {

std::string entries(const std::vector<IndexEntry>& list, bool vka) {
    std::string out;
    for (const IndexEntry& entry : list) {
        out += entry.name + '\0';
        if (vka) out += char(entry.kind);
        out += bigEndian32(entry.offset) + bigEndian32(entry.storedLength);
        if (vka) out += bigEndian32(entry.unpackedLength);
    }
    return out;
}

std::string archive(const std::vector<Member>& members, bool vka) {
    std::vector<IndexEntry> list;
    std::string data;
    for (const Member& member : members) {
        // Offsets count from the data start: the size of the data so far, taken before this
        // member's bytes are added.
        list.push_back({member.name, member.kind, uint32_t(data.size()),
                        uint32_t(member.stored.size()), member.unpackedLength});
        data += member.stored;
    }
    // The header takes 6 bytes, 2 for the count and 4 for the data start. One VKA member named "x"
    // has an entry of 2 + 1 + 12 = 15 bytes, so its data starts at 21.
    uint32_t dataStart = uint32_t(6 + entries(list, vka).size());
    auto index = vka ? vkaIndex : plainIndex;
    return index(uint16_t(list.size()), dataStart, list) + data;
}

}  // namespace

std::string bigEndian16(uint16_t value) {
    return {char(value >> 8), char(value)};
}

std::string bigEndian32(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

LzssToken literal(uint8_t byte) {
    return {true, byte, 1};
}
LzssToken copy(uint8_t position, unsigned length) {
    return {false, position, length};
}

std::string lzssStream(const std::vector<LzssToken>& tokens) {
    std::string out;
    unsigned used = 0;
    // Appends the low bits of the value, highest first, opening a zero byte whenever the last one
    // is full. The literal 0x41 is a 1 bit and eight value bits, which gives A0 80.
    auto put = [&](unsigned value, unsigned bits) {
        for (unsigned i = bits; i-- > 0;) {
            if (used % 8 == 0) out += '\0';
            if ((value >> i) & 1) out.back() = char(out.back() | (0x80 >> (used % 8)));
            ++used;
        }
    };
    for (const LzssToken& token : tokens) {
        put(token.literal ? 1 : 0, 1);
        put(token.value, 8);
        // Four bits hold 0 to 15, hence lengths of 2 to 17; a copy takes 13 bits in all, a literal
        // 9.
        if (!token.literal) put(token.length - 2, 4);
    }
    return out;
}

std::string vkaIndex(uint16_t count, uint32_t dataStart, const std::vector<IndexEntry>& list) {
    return bigEndian16(count) + bigEndian32(dataStart) + entries(list, true);
}

std::string plainIndex(uint16_t count, uint32_t dataStart, const std::vector<IndexEntry>& list) {
    return bigEndian16(count) + bigEndian32(dataStart) + entries(list, false);
}

Member storedMember(const std::string& name, const std::string& bytes) {
    return {name, 0, bytes, uint32_t(bytes.size())};
}

Member lzssMember(const std::string& name, const std::string& bytes) {
    auto packed = encodeLzss({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // The unpacked length is that of the input, while the stored length is later taken from the
    // packed bytes.
    return {name, 2, std::string(packed.begin(), packed.end()), uint32_t(bytes.size())};
}

std::string vkaArchive(const std::vector<Member>& members) {
    return archive(members, true);
}
std::string plainArchive(const std::vector<Member>& members) {
    return archive(members, false);
}

}  // namespace velkan::test
