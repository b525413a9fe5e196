#include "graphics/codecs/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "graphics/codecs/file_decoding.h"
#include "graphics/graphics_constants.h"

namespace velkan {
namespace {

// The compression field's values that are read.
constexpr uint32_t kBmpUncompressed = 0;
constexpr uint32_t kBmpRunLength8 = 1;
constexpr uint32_t kBmpRunLength4 = 2;
constexpr uint32_t kBmpBitFields = 3;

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
int pictureBitsFor(int storedBitCount) {
    return storedBitCount <= kPaletteBits ? kPaletteBits : kTrueColourBits;
}

constexpr int kBitsPerByte = 8;

// Where a mask's bits sit in a pixel.
struct Channel {
    uint32_t mask;
    int shift;
    int width;
};

Channel channelOf(uint32_t mask) {
    const int shift = mask ? std::countr_zero(mask) : 0;
    return {mask, shift, int(std::bit_width(mask >> shift))};
}

// Repeats the bits downwards, so that the largest value becomes 255.
uint8_t widenToByte(uint32_t value, int width) {
    if (width == 0) return 0;
    if (width >= kBitsPerByte) return uint8_t(value >> (width - kBitsPerByte));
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
        to[0] = channelValue(pixel, channels[2]);
        to[1] = channelValue(pixel, channels[1]);
        to[2] = channelValue(pixel, channels[0]);
    }
}

// Bytes the uncompressed rows of the layout take in the file.
size_t storedRowsSize(const BmpLayout& layout) {
    return size_t(DibImage::strideFor(layout.width, layout.bitCount)) * size_t(layout.height);
}

// Fills a picture made for the layout (its size, pictureBitsFor its depth)
// from that many bytes of uncompressed rows.
void readBmpRows(DibImage& image, const BmpLayout& layout, std::span<const uint8_t> rows) {
    const bool sameDepth = layout.bitCount == image.bitCount;
    if (sameDepth && !layout.topDown) {
        std::memcpy(image.bits.data(), rows.data(), image.imageSize());
        return;
    }
    const size_t stride = size_t(DibImage::strideFor(layout.width, layout.bitCount));
    const Channel channels[3] = {channelOf(layout.masks[0]), channelOf(layout.masks[1]),
                                 channelOf(layout.masks[2])};
    for (int stored = 0; stored < layout.height; ++stored) {
        const uint8_t* from = rows.data() + size_t(stored) * stride;
        uint8_t* to = image.row(layout.topDown ? stored : layout.height - 1 - stored);
        if (sameDepth)
            std::memcpy(to, from, size_t(image.stride()));
        else if (image.bitCount == kPaletteBits)
            spreadIndices(from, to, layout.width, layout.bitCount);
        else
            unpackBitFields(from, to, layout.width, layout.bitCount, channels);
    }
}

// The second byte after a zero count.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// Pixels in stored order: rows bottom-up, as the picture keeps them.
class IndexWriter {
public:
    explicit IndexWriter(DibImage& image) : image_(image), stride_(size_t(image.stride())) {}

    void put(uint8_t index) {
        if (x_ < image_.width && y_ < image_.height)
            image_.bits[size_t(y_) * stride_ + size_t(x_)] = index;
        ++x_;
    }
    void endLine() { x_ = 0, ++y_; }
    void move(int dx, int dy) { x_ += dx, y_ += dy; }
    bool pastLastRow() const { return y_ >= image_.height; }

private:
    DibImage& image_;
    size_t stride_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

// Decodes RLE8 or RLE4 data (by the stored bit count) into the palette
// indices of an 8-bit picture of the file's size, which starts all index 0.
// Pixels the codes place outside the picture are dropped. False when the data
// ends before the last row or the end-of-bitmap code.
bool decodeBmpRunLengths(DibImage& image, int storedBitCount, std::span<const uint8_t> data) {
    const bool nibbles = storedBitCount == 4;
    // The i-th pixel of a byte sequence: a byte each, or two to a byte, high first.
    auto pixel = [nibbles](uint8_t byte, int i) {
        return nibbles ? uint8_t(i % 2 ? byte & 0x0F : byte >> 4) : byte;
    };
    IndexWriter out(image);
    size_t at = 0;
    while (!out.pastLastRow()) {
        if (data.size() - at < 2) return false;
        const uint8_t count = data[at];
        const uint8_t code = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) out.put(pixel(code, i));
        } else if (code == kEndOfLine) {
            out.endLine();
        } else if (code == kEndOfBitmap) {
            return true;
        } else if (code == kDelta) {
            if (data.size() - at < 2) return false;
            out.move(data[at], data[at + 1]);
            at += 2;
        } else {  // `code` pixels as they are, in whole 16-bit words
            const size_t bytes = nibbles ? (code + 1u) / 2 : code;
            if (data.size() - at < bytes) return false;
            for (int i = 0; i < code; ++i)
                out.put(pixel(data[at + size_t(nibbles ? i / 2 : i)], i));
            at = std::min(data.size(), at + (bytes + 1) / 2 * 2);
        }
    }
    return true;
}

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
