/*
 * Reads an uncompressed BMP with a 40-byte info header into a picture. loadBmpMemory checks the
 * header, the palette count and the pixel size before it creates the image, and loadBmpFile passes
 * it to decodeGameFile as the decoder.
 */
#include "graphics/bmp_reader.h"

#include <cstring>

namespace velkan {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kPaletteEntrySize = 4;

// Where the fields sit in the info header.
constexpr size_t kWidthField = 4;
constexpr size_t kHeightField = 8;
constexpr size_t kBitCountField = 14;
constexpr size_t kCompressionField = 16;
constexpr size_t kColoursUsedField = 32;

// Starts at the last byte, so 34 12 gives 0x1234; count may be at most 4.
uint32_t readLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

struct BmpHeader {
    int32_t width;
    int32_t height;
    int bitCount;
    uint32_t compression;
    uint32_t coloursUsed;
};

BmpHeader readHeader(const uint8_t* info) {
    return {int32_t(readLittleEndian(info + kWidthField, 4)),
            int32_t(readLittleEndian(info + kHeightField, 4)),
            int(readLittleEndian(info + kBitCountField, 2)),
            readLittleEndian(info + kCompressionField, 4),
            readLittleEndian(info + kColoursUsedField, 4)};
}

// Depths drawPicture or the palette route can use; 16 and 32 bits cannot be drawn.
bool readableDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == kPaletteBits ||
           bitCount == kTrueColourBits;
}

}  // namespace

// The palette follows the 40-byte header directly and the rows follow the
// palette, whatever the file header's offset field says.
bool loadBmpMemory(DibImage& image, std::span<const uint8_t> bytes) {
    // Released first, so that every rejection below leaves no image behind.
    releaseImage(image);
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return false;
    BmpHeader header = readHeader(bytes.data() + kFileHeaderSize);
    if (header.compression != 0 || !readableDepth(header.bitCount) ||
        !withinPictureLimits(header.width, header.height, header.bitCount)) {
        return false;
    }
    // The depth has to be checked before this, as the optional is dereferenced without a test.
    const uint32_t paletteCount = uint32_t(*paletteCountFor(header.bitCount));
    // A count of 0 means the full palette of the depth.
    const uint32_t entries = header.coloursUsed ? header.coloursUsed : paletteCount;
    if (entries > paletteCount) return false;

    const size_t paletteStart = kFileHeaderSize + kInfoHeaderSize;
    const size_t pixelStart = paletteStart + entries * kPaletteEntrySize;
    const size_t imageSize =
        size_t(DibImage::strideFor(header.width, header.bitCount)) * size_t(header.height);
    // The first test keeps the subtraction from wrapping. An 8-bit 10x5 file with a full palette
    // has its pixels at 1078 and 12-byte rows, so it needs 1138 bytes.
    if (bytes.size() < pixelStart || bytes.size() - pixelStart < imageSize) return false;

    createImage(image, header.width, header.height, header.bitCount);
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = bytes.data() + paletteStart + i * kPaletteEntrySize;
        image.palette[i] = {entry[0], entry[1], entry[2], entry[3]};
    }
    // One copy is enough because the picture keeps its rows bottom-up with the same padding as the
    // file.
    std::memcpy(image.bits.data(), bytes.data() + pixelStart, imageSize);
    return true;
}

bool loadBmpFile(DibImage& image, std::string_view name) {
    return decodeGameFile(image, name, loadBmpMemory);
}

}  // namespace velkan
