#include "platform/fonts/text_out.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixels/row_clones.h"

namespace velkan {
namespace {

constexpr int kBytesPerPixel = 3;

void fillBlack(Picture& picture, int left, int right, int height) {
    left = std::max(left, 0);
    right = std::min(right, picture.width);
    height = std::min(height, picture.height);
    if (left >= right) return;
    for (int y = 0; y < height; ++y) {
        std::memset(picture.row(y) + left * kBytesPerPixel, 0,
                    size_t(right - left) * kBytesPerPixel);
    }
}

// White over what is there, by the glyph's coverage; the part it went on.
// No test for blank coverage, which leaves a pixel as it was: the loop is
// then one the vectoriser takes.
ROW_FUNCTION Rect layInk(Picture& picture, const RenderedGlyph& glyph, int originX, int originY) {
    const int firstColumn = std::max(0, -originX);
    const int lastColumn = std::min(glyph.width, picture.width - originX);
    const int firstRow = std::max(0, -originY);
    const int lastRow = std::min(glyph.rows, picture.height - originY);
    if (firstColumn >= lastColumn || firstRow >= lastRow) return {};
    for (int r = firstRow; r < lastRow; ++r) {
        const uint8_t* ink = glyph.coverage.data() + size_t(r) * glyph.width;
        uint8_t* row = picture.row(originY + r) + originX * kBytesPerPixel;
        for (int c = firstColumn; c < lastColumn; ++c) {
            const int a = ink[c];
            uint8_t* pixel = row + c * kBytesPerPixel;
            for (int channel = 0; channel < kBytesPerPixel; ++channel) {
                pixel[channel] = uint8_t(a + (pixel[channel] * (255 - a) + 127) / 255);
            }
        }
    }
    return {originX + firstColumn, originY + firstRow, originX + lastColumn, originY + lastRow};
}

}  // namespace

Rect drawTextOpaque(Picture& picture, int x, int baseline, int fontHeight,
                    std::span<const RenderedGlyph* const> glyphs) {
    int end = x;
    for (const RenderedGlyph* glyph : glyphs) end += glyph->advance;
    fillBlack(picture, x, end, fontHeight);
    Rect inked;
    for (const RenderedGlyph* glyph : glyphs) {
        inked = unite(inked, layInk(picture, *glyph, x + glyph->left, baseline - glyph->top));
        x += glyph->advance;
    }
    return inked;
}

}  // namespace velkan
