#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture_constants.h"
#include "base/rect.h"

namespace velkan {

class OpacityRuns;

// One palette entry, in the byte order of a pixel: blue, green, red.
struct PaletteEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
};

// Pixels as a device-independent bitmap keeps them: rows bottom-up, each row
// padded to 4 bytes, 24-bit pixels stored blue, green, red, 8-bit pixels as
// palette indices. No pixels (an empty `bits`) means "no image".
struct DibImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 0;
    int32_t paletteCount = 0;  // 2, 16 or 256 for 1, 4 or 8 bits per pixel; else 0
    std::vector<PaletteEntry> palette;
    std::vector<uint8_t> bits;
    // Where the pixels are left out, opaque or translucent, found row by row
    // as keyed or alpha-mask draws need them. Pixels drawn so are only ever
    // replaced whole, by createImage or releaseImage, which drop it.
    mutable std::shared_ptr<const OpacityRuns> opacityRuns;

    static int strideFor(int width, int bitCount) {
        return int((int64_t(width) * bitCount + 31) / 32 * 4);
    }
    int stride() const { return strideFor(width, bitCount); }
    size_t imageSize() const { return size_t(stride()) * size_t(height); }
    bool hasImage() const { return !bits.empty(); }

    // Row y counted from the top.
    uint8_t* row(int y) { return bits.data() + size_t(height - 1 - y) * stride(); }
    const uint8_t* row(int y) const { return bits.data() + size_t(height - 1 - y) * stride(); }
};

// Calls rowWork(y) for each row of `area`, bottom row first: in a DIB that is
// memory order, the order in which the processor fetches rows ahead best.
template <class RowWork>
void forEachRowInMemoryOrder(const Rect& area, RowWork&& rowWork) {
    for (int y = area.bottom - 1; y >= area.top; --y) rowWork(y);
}

// How a picture is drawn and animated; the image tags set these.
struct DrawingFields {
    uint32_t animStartTime = 0;  // ms at which the current cell began to show
    int32_t animDirection = 1;
    int32_t keyRed = 0;
    int32_t keyGreen = 0;
    int32_t keyBlue = 0;
    int32_t keyIndex = 0;
    int32_t transMode = kTransOpaque;
    int32_t alphaLevel = kNoAlphaLevel;
    int32_t cell = 0;
    int32_t cellCount = 1;  // cells of equal width, side by side
    int32_t cellInterval = 0;
    std::vector<int32_t> cellTimes;  // one time per cell, for kPerCellTimes
    int32_t animLoop = kLoopRepeat;
};

struct Picture : DibImage, DrawingFields {
    std::string name;  // the picture name (tags and file) last loaded into it; empty when none
};

// The palette size of a bit depth, or none for a depth no picture has.
std::optional<int> paletteCountFor(int bitCount);

// Whether a file may make a picture of this size.
bool withinPictureLimits(int64_t width, int64_t height, int bitCount);

// Replaces the image with an all-zero one (black, or palette index 0).
void createImage(DibImage& image, int width, int height, int bitCount = kTrueColourBits);
void releaseImage(DibImage& image);
// Drops the image and the name; the drawing fields stay.
void releasePicture(Picture& picture);
// Back to a picture that was never loaded.
void resetPicture(Picture& picture);

// The colour of a pixel of any depth a picture file may have.
PaletteEntry colourAt(const DibImage& image, int x, int y);

// A decoder fills the image from a complete file held in memory. It answers
// false for bytes it cannot read and then leaves the image empty; it never
// reports anything itself.
using PictureDecoder = bool (*)(DibImage& image, std::span<const uint8_t> bytes);

}  // namespace velkan
