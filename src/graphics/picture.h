#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/rect.h"

namespace velkan {

// Pixels as a device-independent bitmap keeps them: rows bottom-up, each row
// padded to 4 bytes, 24-bit pixels stored blue, green, red.
struct Picture {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<uint8_t> bits;

    static int strideFor(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }
    int stride() const { return strideFor(width, bitCount); }
    bool hasImage() const { return !bits.empty(); }

    // Row y counted from the top.
    uint8_t* row(int y) { return bits.data() + size_t(height - 1 - y) * stride(); }
    const uint8_t* row(int y) const { return bits.data() + size_t(height - 1 - y) * stride(); }
};

// A new all-black picture of the given size (24 bits unless said otherwise).
void createImage(Picture& picture, int width, int height, int bitCount = 24);

}  // namespace velkan
