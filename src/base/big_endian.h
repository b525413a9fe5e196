#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velkan {

// The archives' integers, most significant byte first.

inline uint16_t readBigEndian16(const uint8_t* bytes) {
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

inline uint32_t readBigEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

// Eight bytes at once, for bit readers that refill a 64-bit buffer.
inline uint64_t readBigEndian64(const uint8_t* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value;
}

inline void appendBigEndian16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

inline void appendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

}  // namespace velkan
