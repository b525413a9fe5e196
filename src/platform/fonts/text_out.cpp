#include "platform/fonts/text_out.h"

#include <algorithm>
#include <cstring>

#include "base/row_clones.h"

namespace velkan {
namespace {

void fillBlack(GrayCell& cell, const Rect& area) {
    if (area.empty()) return;
    for (int y = area.top; y < area.bottom; ++y) {
        std::memset(cell.row(y) + area.left, 0, size_t(area.width()));
    }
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

// The glyph's ink laid on within `clip`; the part it went on.
Rect layInk(GrayCell& cell, const RenderedGlyph& glyph, int originX, int originY,
            const Rect& clip) {
    const Rect area =
        intersect({originX, originY, originX + glyph.width, originY + glyph.rows}, clip);
    if (area.empty()) return {};
    for (int y = area.top; y < area.bottom; ++y) {
        inkRow(cell.row(y) + area.left,
               glyph.coverage.data() + size_t(y - originY) * glyph.width + (area.left - originX),
               area.width());
    }
    return area;
}

}  // namespace

Rect opaqueBox(int x, int fontHeight, std::span<const RenderedGlyph* const> glyphs) {
    int end = x;
    for (const RenderedGlyph* glyph : glyphs) end += glyph->advance;
    return {x, 0, end, fontHeight};
}

Rect drawTextOpaque(GrayCell& cell, int x, int baseline, int fontHeight,
                    std::span<const RenderedGlyph* const> glyphs, const Rect& clip) {
    fillBlack(cell, intersect(opaqueBox(x, fontHeight, glyphs), clip));
    Rect inked;
    for (const RenderedGlyph* glyph : glyphs) {
        inked = unite(inked, layInk(cell, *glyph, x + glyph->left, baseline - glyph->top, clip));
        x += glyph->advance;
    }
    return inked;
}

}  // namespace velkan
