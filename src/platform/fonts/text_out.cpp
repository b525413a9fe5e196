#include "platform/fonts/text_out.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixels/row_clones.h"

namespace velkan {
namespace {

void fillBlack(GrayCell& cell, int left, int right, int height) {
    left = std::max(left, 0);
    right = std::min(right, cell.width);
    height = std::min(height, cell.height);
    if (left >= right) return;
    for (int y = 0; y < height; ++y) std::memset(cell.row(y) + left, 0, size_t(right - left));
}

// White over what is there, by the coverage: a + round(level * (255 - a) / 255)
// in 16 bits, which a blank coverage leaves as it was, so the loop needs no
// test and vectorises.
ROW_FUNCTION void inkRow(uint8_t* __restrict levels, const uint8_t* __restrict coverage,
                         int count) {
    for (int c = 0; c < count; ++c) {
        const uint16_t a = coverage[c];
        const uint16_t rest = uint16_t(levels[c] * (255 - a) + 127);
        levels[c] = uint8_t(a + rest / 255);
    }
}

// The glyph's ink laid on, clipped to the cell; the part it went on.
Rect layInk(GrayCell& cell, const RenderedGlyph& glyph, int originX, int originY) {
    const int firstColumn = std::max(0, -originX);
    const int lastColumn = std::min(glyph.width, cell.width - originX);
    const int firstRow = std::max(0, -originY);
    const int lastRow = std::min(glyph.rows, cell.height - originY);
    if (firstColumn >= lastColumn || firstRow >= lastRow) return {};
    for (int r = firstRow; r < lastRow; ++r) {
        inkRow(cell.row(originY + r) + originX + firstColumn,
               glyph.coverage.data() + size_t(r) * glyph.width + firstColumn,
               lastColumn - firstColumn);
    }
    return {originX + firstColumn, originY + firstRow, originX + lastColumn, originY + lastRow};
}

}  // namespace

Rect drawTextOpaque(GrayCell& cell, int x, int baseline, int fontHeight,
                    std::span<const RenderedGlyph* const> glyphs) {
    int end = x;
    for (const RenderedGlyph* glyph : glyphs) end += glyph->advance;
    fillBlack(cell, x, end, fontHeight);
    Rect inked;
    for (const RenderedGlyph* glyph : glyphs) {
        inked = unite(inked, layInk(cell, *glyph, x + glyph->left, baseline - glyph->top));
        x += glyph->advance;
    }
    return inked;
}

}  // namespace velkan
