#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Archives and LZSS streams written by the tests themselves, field by field
// from the format tables, independent of the program's own writer.
namespace velkan::test {

std::string bigEndian16(uint16_t value);
std::string bigEndian32(uint32_t value);

// LZSS tokens: a literal byte, or a copy of 2-17 bytes from a window position.
struct LzssToken {
    bool literal;
    uint8_t value;  // the byte, or the window position
    unsigned length;
};
LzssToken literal(uint8_t byte);
LzssToken copy(uint8_t position, unsigned length);
// The tokens' bits, most significant first, the last byte padded with zeros.
std::string lzssStream(const std::vector<LzssToken>& tokens);

// One index entry, every field as it will be written.
struct IndexEntry {
    std::string name;
    uint8_t kind;  // VKA only
    uint32_t offset;
    uint32_t storedLength;
    uint32_t unpackedLength;  // VKA only
};
std::string vkaIndex(uint16_t count, uint32_t dataStart, const std::vector<IndexEntry>& entries);
std::string plainIndex(uint16_t count, uint32_t dataStart, const std::vector<IndexEntry>& entries);

// Members laid out back to back right after the index.
struct Member {
    std::string name;
    uint8_t kind;
    std::string stored;  // the bytes in the archive
    uint32_t unpackedLength;
};
Member storedMember(const std::string& name, const std::string& bytes);
// Compressed with the program's encoder.
Member lzssMember(const std::string& name, const std::string& bytes);
std::string vkaArchive(const std::vector<Member>& members);
std::string plainArchive(const std::vector<Member>& members);

}  // namespace velkan::test
