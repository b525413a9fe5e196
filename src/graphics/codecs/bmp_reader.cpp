#include "graphics/codecs/bmp_reader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "graphics/codecs/bmp_layout.h"
#include "graphics/codecs/bmp_rows.h"
#include "graphics/codecs/bmp_run_lengths.h"
#include "graphics/codecs/file_decoding.h"

namespace velkan {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kPixelOffsetField = 10;  // in the file header

// The info header's own size tells its version. The core header has 16-bit
// sides and 3-byte palette entries; the later ones start with the 40 bytes
// and add the masks (52, 56), a colour space (108) and a profile (124).
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kLaterHeaderSizes[] = {52, 56, 108, 124};
constexpr size_t kPaletteEntrySize = 4;
constexpr size_t kCorePaletteEntrySize = 3;

// Where the fields sit in the info header.
constexpr size_t kWidthField = 4;
constexpr size_t kHeightField = 8;
constexpr size_t kBitCountField = 14;
constexpr size_t kCompressionField = 16;
constexpr size_t kColoursUsedField = 32;
constexpr size_t kMasksField = 40;  // red, green, blue; after a 40-byte header, beside it
constexpr size_t kMasksSize = 12;
constexpr size_t kCoreWidthField = 4;
constexpr size_t kCoreHeightField = 6;
constexpr size_t kCoreBitCountField = 10;

// The masks of pixels stored without any: 5-5-5 and 8-8-8.
constexpr std::array<uint32_t, 3> kMasks16 = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<uint32_t, 3> kMasks32 = {0xFF0000, 0x00FF00, 0x0000FF};

uint32_t readLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// What the info header says, with its palette's place; the offsets count
// from the header's first byte.
struct DibHeader {
    BmpLayout layout;
    uint32_t coloursUsed = 0;  // 0: as many as the depth has
    size_t paletteStart = 0;
    size_t paletteEntrySize = kPaletteEntrySize;
};

// A size field of no known version is read as the 40-byte header, as such
// files always have been.
size_t headerSizeOf(std::span<const uint8_t> info) {
    const uint32_t size = readLittleEndian(info.data(), 4);
    if (size == kCoreHeaderSize) return kCoreHeaderSize;
    const bool later = std::find(std::begin(kLaterHeaderSizes), std::end(kLaterHeaderSizes),
                                 size) != std::end(kLaterHeaderSizes);
    return later ? size : kInfoHeaderSize;
}

DibHeader readCoreHeader(const uint8_t* info) {
    DibHeader header;
    header.layout.width = int32_t(readLittleEndian(info + kCoreWidthField, 2));
    header.layout.height = int32_t(readLittleEndian(info + kCoreHeightField, 2));
    header.layout.bitCount = int(readLittleEndian(info + kCoreBitCountField, 2));
    header.paletteStart = kCoreHeaderSize;
    header.paletteEntrySize = kCorePaletteEntrySize;
    return header;
}

std::optional<DibHeader> readInfoHeader(std::span<const uint8_t> info, size_t size) {
    DibHeader header;
    BmpLayout& layout = header.layout;
    const int64_t height = int32_t(readLittleEndian(info.data() + kHeightField, 4));
    layout.width = int32_t(readLittleEndian(info.data() + kWidthField, 4));
    layout.topDown = height < 0;
    if (std::abs(height) > INT32_MAX) return std::nullopt;
    layout.height = int32_t(std::abs(height));
    layout.bitCount = int(readLittleEndian(info.data() + kBitCountField, 2));
    layout.compression = readLittleEndian(info.data() + kCompressionField, 4);
    header.coloursUsed = readLittleEndian(info.data() + kColoursUsedField, 4);
    header.paletteStart = size;
    if (layout.compression != kBmpBitFields) {
        layout.masks = layout.bitCount == 16 ? kMasks16 : kMasks32;
        return header;
    }
    if (size == kInfoHeaderSize) header.paletteStart += kMasksSize;
    if (info.size() < kMasksField + kMasksSize) return std::nullopt;
    for (size_t i = 0; i < layout.masks.size(); ++i)
        layout.masks[i] = readLittleEndian(info.data() + kMasksField + 4 * i, 4);
    return header;
}

bool runLengthCoded(const BmpLayout& layout) {
    return layout.compression == kBmpRunLength8 || layout.compression == kBmpRunLength4;
}

bool compressionFits(const BmpLayout& layout) {
    switch (layout.compression) {
        case kBmpUncompressed:
            return true;
        case kBmpRunLength8:
            return layout.bitCount == kPaletteBits && !layout.topDown;
        case kBmpRunLength4:
            return layout.bitCount == 4 && !layout.topDown;
        case kBmpBitFields:
            return layout.bitCount == 16 || layout.bitCount == 32;
        default:
            return false;
    }
}

bool readableDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == kPaletteBits || bitCount == 16 ||
           bitCount == kTrueColourBits || bitCount == 32;
}

// What an info header and its palette say, for a picture this program can read.
struct DibLayout {
    DibHeader header;
    uint32_t paletteEntries;
    size_t infoSize;  // header, masks and palette
};

std::optional<DibLayout> readLayout(std::span<const uint8_t> info) {
    if (info.size() < 4) return std::nullopt;
    const size_t size = headerSizeOf(info);
    if (info.size() < size) return std::nullopt;
    auto header =
        size == kCoreHeaderSize ? readCoreHeader(info.data()) : readInfoHeader(info, size);
    if (!header) return std::nullopt;
    const BmpLayout& layout = header->layout;
    if (!readableDepth(layout.bitCount) || !compressionFits(layout) ||
        !withinPictureLimits(layout.width, layout.height, pictureBitsFor(layout.bitCount))) {
        return std::nullopt;
    }
    const uint32_t paletteCount = uint32_t(*paletteCountFor(layout.bitCount));
    const uint32_t entries = header->coloursUsed ? header->coloursUsed : paletteCount;
    if (entries > paletteCount) return std::nullopt;
    return DibLayout{*header, entries, header->paletteStart + entries * header->paletteEntrySize};
}

bool fillImage(DibImage& image, const DibLayout& layout, std::span<const uint8_t> info,
               std::span<const uint8_t> pixels) {
    const BmpLayout& rows = layout.header.layout;
    const bool runLengths = runLengthCoded(rows);
    if (info.size() < layout.infoSize || (!runLengths && pixels.size() < storedRowsSize(rows)))
        return false;
    createImage(image, rows.width, rows.height, pictureBitsFor(rows.bitCount));
    for (uint32_t i = 0; i < layout.paletteEntries; ++i) {
        const uint8_t* entry =
            info.data() + layout.header.paletteStart + i * layout.header.paletteEntrySize;
        const bool reserved = layout.header.paletteEntrySize == kPaletteEntrySize;
        image.palette[i] = {entry[0], entry[1], entry[2], reserved ? entry[3] : uint8_t(0)};
    }
    if (!runLengths) {
        readBmpRows(image, rows, pixels);
        return true;
    }
    if (decodeBmpRunLengths(image, rows.bitCount, pixels)) return true;
    releaseImage(image);
    return false;
}

// The file header's offset places the rows when it can: past the palette,
// inside the file, with room for uncompressed rows. Otherwise they follow
// the palette directly.
size_t rowsStart(std::span<const uint8_t> bytes, const DibLayout& layout) {
    const size_t offset = readLittleEndian(bytes.data() + kPixelOffsetField, 4);
    const size_t afterPalette = kFileHeaderSize + layout.infoSize;
    const BmpLayout& rows = layout.header.layout;
    const bool placed = offset >= afterPalette && offset < bytes.size() &&
                        (runLengthCoded(rows) || bytes.size() - offset >= storedRowsSize(rows));
    return placed ? offset : afterPalette;
}

}  // namespace

bool loadBmpMemory(DibImage& image, std::span<const uint8_t> bytes) {
    releaseImage(image);
    if (bytes.size() < kFileHeaderSize) return false;
    std::span<const uint8_t> info = bytes.subspan(kFileHeaderSize);
    auto layout = readLayout(info);
    if (!layout || info.size() < layout->infoSize) return false;
    return fillImage(image, *layout, info, bytes.subspan(rowsStart(bytes, *layout)));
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
