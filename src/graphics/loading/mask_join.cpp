#include "graphics/loading/mask_join.h"

#include <algorithm>

#include "engine/error_report.h"
#include "graphics/graphics_constants.h"
#include "graphics/loading/picture_loader.h"
#include "program/engine.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

// The source's top-left corner, as much as both hold, at column `left`.
void copyPixels(const DibImage& source, DibImage& destination, int left, int width) {
    const int columns = std::min(width, source.width);
    const int rows = std::min(destination.height, source.height);
    for (int y = 0; y < rows; ++y) {
        uint8_t* out = destination.row(y) + left * kBytesPerPixel;
        for (int x = 0; x < columns; ++x, out += kBytesPerPixel) {
            PaletteEntry colour = colourAt(source, x, y);
            out[0] = colour.blue;
            out[1] = colour.green;
            out[2] = colour.red;
        }
    }
}

}  // namespace

// A mask smaller than the picture leaves the rest of the right half black,
// which draws opaque.
void joinMask(Engine& engine, Picture& picture, std::string_view maskName) {
    if (picture.cellCount > 1) reportError(engine, kErrorTitle, kMaskWithCellsMessage);
    if (!picture.hasImage()) return;
    const int width = picture.width;
    const int height = picture.height;
    Picture mask;
    loadPicture(engine, mask, maskName);
    DibImage joined;
    if (size_t(DibImage::strideFor(2 * width, kTrueColourBits)) * size_t(height) <=
        kMaxPictureBytes) {
        createImage(joined, 2 * width, height);
        copyPixels(picture, joined, 0, width);
        if (mask.hasImage()) copyPixels(mask, joined, width, width);
    }
    resetPicture(picture);
    static_cast<DibImage&>(picture) = std::move(joined);
    picture.transMode = kTransAlphaMask;
}

}  // namespace velkan
