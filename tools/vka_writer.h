#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velkan {

struct PackedMember {
    std::string name;  // lookup form, Shift-JIS
    uint8_t kind = 0;
    std::vector<uint8_t> data;  // as stored in the archive
    uint32_t unpackedLength = 0;
};

// A VKA archive: the header, the index in the members' order, then their
// data back to back right after it. Throws std::length_error when the
// members exceed what the format can address.
std::vector<uint8_t> writeVkaArchive(const std::vector<PackedMember>& members);

}  // namespace velkan
