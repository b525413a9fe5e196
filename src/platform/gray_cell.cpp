/*
 * Spreads one-byte grey levels over the equal channels of a picture's pixels, row by row, and
 * resets the cell that holds such levels.
 */
#include "platform/gray_cell.h"

#include <algorithm>

#include "base/row_clones.h"

namespace velkan {
namespace {

ROW_FUNCTION void paintRow(uint8_t* __restrict pixels, const uint8_t* __restrict levels,
                           int width) {
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < kBytesPerPixel; ++c) pixels[x * kBytesPerPixel + c] = levels[x];
    }
}

}  // namespace

void GrayCell::clear(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    levels.assign(size_t(width) * size_t(height), 0);
}

// Nothing is clipped: `area` must lie inside the picture, and `levels` starts at the area's top
// left pixel.
void paintLevels(Picture& picture, const Rect& area, const uint8_t* levels, int stride) {
    for (int y = area.top; y < area.bottom; ++y, levels += stride) {
        paintRow(picture.row(y) + area.left * kBytesPerPixel, levels, area.width());
    }
}

}  // namespace velkan
