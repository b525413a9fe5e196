#include "graphics/codecs/bmp_reader.h"

#include <cstring>
#include <optional>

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

// What an info header says of the blocks that follow it, for a picture this
// program can read.
struct DibLayout {
    BmpHeader header;
    uint32_t paletteEntries;
    size_t infoSize;  // header and palette
    size_t imageSize;
};

std::optional<DibLayout> readLayout(std::span<const uint8_t> info) {
    if (info.size() < kInfoHeaderSize) return std::nullopt;
    BmpHeader header = readHeader(info.data());
    if (header.compression != 0 || !readableDepth(header.bitCount) ||
        !withinPictureLimits(header.width, header.height, header.bitCount)) {
        return std::nullopt;
    }
    const uint32_t paletteCount = uint32_t(*paletteCountFor(header.bitCount));
    const uint32_t entries = header.coloursUsed ? header.coloursUsed : paletteCount;
    if (entries > paletteCount) return std::nullopt;
    return DibLayout{
        header, entries, kInfoHeaderSize + entries * kPaletteEntrySize,
        size_t(DibImage::strideFor(header.width, header.bitCount)) * size_t(header.height)};
}

bool fillImage(DibImage& image, const DibLayout& layout, std::span<const uint8_t> info,
               std::span<const uint8_t> pixels) {
    if (info.size() < layout.infoSize || pixels.size() < layout.imageSize) return false;
    createImage(image, layout.header.width, layout.header.height, layout.header.bitCount);
    for (uint32_t i = 0; i < layout.paletteEntries; ++i) {
        const uint8_t* entry = info.data() + kInfoHeaderSize + i * kPaletteEntrySize;
        image.palette[i] = {entry[0], entry[1], entry[2], entry[3]};
    }
    std::memcpy(image.bits.data(), pixels.data(), layout.imageSize);
    return true;
}

}  // namespace

// The palette follows the 40-byte header directly and the rows follow the
// palette, whatever the file header's offset field says.
bool loadBmpMemory(DibImage& image, std::span<const uint8_t> bytes) {
    releaseImage(image);
    if (bytes.size() < kFileHeaderSize) return false;
    std::span<const uint8_t> info = bytes.subspan(kFileHeaderSize);
    auto layout = readLayout(info);
    if (!layout || info.size() < layout->infoSize) return false;
    return fillImage(image, *layout, info, info.subspan(layout->infoSize));
}

bool loadDibBlocks(DibImage& image, std::span<const uint8_t> info,
                   std::span<const uint8_t> pixels) {
    releaseImage(image);
    auto layout = readLayout(info);
    return layout && fillImage(image, *layout, info, pixels);
}

bool loadBmpFile(DibImage& image, const std::string& path) {
    return decodeFileAt(image, path, loadBmpMemory);
}

}  // namespace velkan
