#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/graphics_constants.h"

namespace velkan {

// The compression field's values that are read.
inline constexpr uint32_t kBmpUncompressed = 0;
inline constexpr uint32_t kBmpRunLength8 = 1;
inline constexpr uint32_t kBmpRunLength4 = 2;
inline constexpr uint32_t kBmpBitFields = 3;

// What a BMP's headers say of its pixel rows.
struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0;    // rows, whichever way they are stored
    bool topDown = false;  // the first stored row is the top one
    int bitCount = 0;      // as stored
    uint32_t compression = kBmpUncompressed;
    std::array<uint32_t, 3> masks{};  // red, green, blue bits of a 16- or 32-bit pixel
};

// The depth of the picture a BMP becomes: indices for palette files, else
// blue, green, red.
inline int pictureBitsFor(int storedBitCount) {
    return storedBitCount <= kPaletteBits ? kPaletteBits : kTrueColourBits;
}

}  // namespace velkan
