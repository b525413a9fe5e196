#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace velkan {

// Scrambling keys of the single-file script sources. Authors' tools scramble
// with the same values, and the label and file logs use the one-byte key.
// A log entry sits between double quotes and is read back as a C string, so
// no byte of a logged name may scramble to '"' or NUL: with this key those
// are CR and '/', and logged names never hold a '/'.
inline constexpr uint8_t kOneByteKey = 0x2F;
inline constexpr std::array<uint8_t, 5> kFiveByteKey = {0x79, 0x5A, 0xC3, 0x1E, 0x8B};

inline constexpr const char* kFiveByteKeyFile = "velk_sec.dat";
inline constexpr const char* kOneByteKeyFile = "velkorn.dat";

// Scrambling and unscrambling are the same exclusive-or, the key used in a cycle.
inline void applyKey(std::span<uint8_t> bytes, std::span<const uint8_t> key) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

}  // namespace velkan
