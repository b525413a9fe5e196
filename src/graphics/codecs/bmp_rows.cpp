/*
 * Converts the uncompressed rows of a BMP into those of a picture already created for it. Rows at
 * the picture's own depth are copied, 1- and 4-bit ones are spread to a byte per index, and the
 * rest go through the colour masks. readBmpRows does not check the length of its input, so the
 * caller first compares it with storedRowsSize.
 */
#include "graphics/codecs/bmp_rows.h"

#include <bit>
#include <cstring>

namespace velkan {
namespace {

constexpr int kBitsPerByte = 8;

// Where a mask's bits sit in a pixel.
struct Channel {
    uint32_t mask;
    int shift;
    int width;
};

// Mask 0x07E0 gives shift 5 and width 6. An empty mask is handled apart because its 32 trailing
// zeros would be an invalid shift.
Channel channelOf(uint32_t mask) {
    const int shift = mask ? std::countr_zero(mask) : 0;
    return {mask, shift, int(std::bit_width(mask >> shift))};
}

// Repeats the bits downwards, so that the largest value becomes 255.
uint8_t widenToByte(uint32_t value, int width) {
    if (width == 0) return 0;
    if (width >= kBitsPerByte) return uint8_t(value >> (width - kBitsPerByte));
    // The 5-bit value 10110 becomes 10110000, then 10110101 once its top bits are copied into the
    // gap.
    uint32_t wide = value << (kBitsPerByte - width);
    for (int filled = width; filled < kBitsPerByte; filled *= 2) wide |= wide >> filled;
    return uint8_t(wide);
}

uint8_t channelValue(uint32_t pixel, const Channel& channel) {
    return widenToByte((pixel & channel.mask) >> channel.shift, channel.width);
}

// 1- and 4-bit indices, leftmost pixel in the high bits, one byte each.
void spreadIndices(const uint8_t* from, uint8_t* to, int width, int bitCount) {
    const int perByte = kBitsPerByte / bitCount;
    const uint8_t lowBits = uint8_t((1u << bitCount) - 1);
    for (int x = 0; x < width; ++x) {
        // With 4 bits, even pixels shift by 4 and odd ones by 0.
        const int shift = kBitsPerByte - bitCount * (x % perByte + 1);
        to[x] = uint8_t(from[x / perByte] >> shift) & lowBits;
    }
}

// 16- or 32-bit pixels through their masks; any other bits (alpha) are dropped.
void unpackBitFields(const uint8_t* from, uint8_t* to, int width, int bitCount,
                     const Channel (&channels)[3]) {
    const int bytes = bitCount / kBitsPerByte;
    for (int x = 0; x < width; ++x, from += bytes, to += kBytesPerPixel) {
        uint32_t pixel = 0;
        for (int i = bytes - 1; i >= 0; --i) pixel = (pixel << kBitsPerByte) | from[i];
        // The masks run red, green, blue, but the picture stores blue first.
        to[0] = channelValue(pixel, channels[2]);
        to[1] = channelValue(pixel, channels[1]);
        to[2] = channelValue(pixel, channels[0]);
    }
}

}  // namespace

size_t storedRowsSize(const BmpLayout& layout) {
    return size_t(DibImage::strideFor(layout.width, layout.bitCount)) * size_t(layout.height);
}

void readBmpRows(DibImage& image, const BmpLayout& layout, std::span<const uint8_t> rows) {
    const bool sameDepth = layout.bitCount == image.bitCount;
    // Depth and row order both match the picture, so the whole block is copied at once.
    if (sameDepth && !layout.topDown) {
        std::memcpy(image.bits.data(), rows.data(), image.imageSize());
        return;
    }
    const size_t stride = size_t(DibImage::strideFor(layout.width, layout.bitCount));
    const Channel channels[3] = {channelOf(layout.masks[0]), channelOf(layout.masks[1]),
                                 channelOf(layout.masks[2])};
    for (int stored = 0; stored < layout.height; ++stored) {
        const uint8_t* from = rows.data() + size_t(stored) * stride;
        // In a bottom-up file of 5 rows, stored row 0 is picture row 4.
        uint8_t* to = image.row(layout.topDown ? stored : layout.height - 1 - stored);
        if (sameDepth)
            std::memcpy(to, from, size_t(image.stride()));
        else if (image.bitCount == kPaletteBits)
            spreadIndices(from, to, layout.width, layout.bitCount);
        else
            unpackBitFields(from, to, layout.width, layout.bitCount, channels);
    }
}

}  // namespace velkan
