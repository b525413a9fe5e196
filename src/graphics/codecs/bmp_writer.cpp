/*
 * Builds a BMP file in memory by appending the headers, the palette and the pixel rows to one byte
 * vector, so the order of the calls is the file layout.
 */
#include "graphics/codecs/bmp_writer.h"

#include <vector>

namespace velkan {
namespace {

constexpr uint32_t kHeadersSize = 14 + 40;  // file header, info header
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteEntrySize = 4;

// Appends the low `bytes` bytes of the value, lowest first, as BMP stores numbers: 1078 in 4 bytes
// becomes 36 04 00 00.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> bmpFileBytes(const DibImage& image) {
    const uint32_t paletteBytes = uint32_t(image.palette.size()) * kPaletteEntrySize;
    // With 256 palette entries the pixels start at 54 + 1024 = 1078; with no palette, at 54.
    const uint32_t pixelOffset = kHeadersSize + paletteBytes;
    std::vector<uint8_t> out = {'B', 'M'};
    put(out, pixelOffset + uint32_t(image.imageSize()), 4);
    put(out, 0, 4);  // two reserved words
    put(out, pixelOffset, 4);
    put(out, kInfoHeaderSize, 4);
    put(out, uint32_t(image.width), 4);
    // A positive height tells readers that the rows run bottom-up.
    put(out, uint32_t(image.height), 4);
    put(out, 1, 2);  // planes
    put(out, uint32_t(image.bitCount), 2);
    put(out, 0, 4);                               // compression
    // Zero is allowed here because the rows are uncompressed.
    put(out, 0, 4);                               // image size
    put(out, 0, 4);                               // horizontal resolution
    put(out, 0, 4);                               // vertical resolution
    put(out, uint32_t(image.palette.size()), 4);  // colours used
    put(out, 0, 4);                               // colours important
    for (const PaletteEntry& entry : image.palette) {
        out.insert(out.end(), {entry.blue, entry.green, entry.red, entry.reserved});
    }
    // Copied as held, so the rows must already have BMP's padding to 4 bytes.
    out.insert(out.end(), image.bits.begin(), image.bits.end());
    return out;
}

}  // namespace velkan
