/*
 * Allocates, empties and samples bottom-up bitmaps whose palette size follows from the bit depth.
 * createImage goes through releaseImage, so pixels, palette and cached opacity runs are replaced
 * together. releasePicture adds the name to what is dropped, and resetPicture the drawing fields.
 */
#include "base/picture.h"

namespace velkan {

std::optional<int> paletteCountFor(int bitCount) {
    switch (bitCount) {
        case 1:
            return 2;
        case 4:
            return 16;
        case kPaletteBits:
            return kPaletteSize;
        case 16:
        case kTrueColourBits:
        case 32:
            return 0;
        default:
            return std::nullopt;
    }
}

bool withinPictureLimits(int64_t width, int64_t height, int bitCount) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    // Both sides can pass and the bytes still fail: 10000 x 10000 at 24 bits has a 30000-byte
    // stride, so 300,000,000 bytes against a limit of 268,435,456.
    return size_t(DibImage::strideFor(int(width), bitCount)) * size_t(height) <= kMaxPictureBytes;
}

void createImage(DibImage& image, int width, int height, int bitCount) {
    releaseImage(image);
    image.width = width;
    image.height = height;
    image.bitCount = bitCount;
    image.paletteCount = paletteCountFor(bitCount).value_or(0);
    image.palette.assign(size_t(image.paletteCount), PaletteEntry{});
    image.bits.assign(image.imageSize(), 0);
}

// Width, height and depth keep their old values; hasImage goes by bits alone.
void releaseImage(DibImage& image) {
    image.palette = {};
    image.bits = {};
    image.opacityRuns.reset();
}

void releasePicture(Picture& picture) {
    releaseImage(picture);
    picture.name.clear();
}

void resetPicture(Picture& picture) {
    releasePicture(picture);
    static_cast<DrawingFields&>(picture) = DrawingFields{};
}

PaletteEntry colourAt(const DibImage& image, int x, int y) {
    const uint8_t* row = image.row(y);
    switch (image.bitCount) {
        case kTrueColourBits: {
            const uint8_t* pixel = row + x * kBytesPerPixel;
            return {pixel[0], pixel[1], pixel[2], 0};
        }
        case kPaletteBits:
            return image.palette[row[x]];
        case 4:
            // The left pixel of a pair is the high nibble: x = 5 reads the low half of byte 2.
            return image.palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
        default:
            // Bit 7 is leftmost: x = 10 reads byte 1 shifted right by 5.
            return image.palette[(row[x / 8] >> (7 - x % 8)) & 0x01];
    }
}

}  // namespace velkan
