#include "graphics/overlays/number_glyphs.h"

#include <algorithm>

#include "graphics/pixels/blend_table.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int kCharactersPerCell = 2;

// One cell's white-on-black coverage laid over sceneBuffer in the colour,
// with a transparent background, cut to the area.
void blendCoverage(Engine& engine, const Picture& glyph, int left, int top, int width, int height,
                   int32_t colour, const Rect& area) {
    Picture& scene = engine.screen.sceneBuffer;
    const uint8_t ink[kBytesPerPixel] = {uint8_t(colour), uint8_t(colour >> 8),
                                         uint8_t(colour >> 16)};
    for (int i = std::max(0, area.top - top); i < height && top + i < area.bottom; ++i) {
        const uint8_t* coverage = glyph.row(i);
        uint8_t* row = scene.row(top + i);
        for (int j = std::max(0, area.left - left); j < width && left + j < area.right; ++j) {
            uint8_t a = coverage[j * kBytesPerPixel];
            if (a == 0) continue;
            uint8_t* pixel = row + (left + j) * kBytesPerPixel;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                pixel[c] = uint8_t(std::min<int>(
                    kMaxChannel, blendWeight(ink[c], a) + blendWeight(pixel[c], kMaxChannel - a)));
            }
        }
    }
}

}  // namespace

// The digits are plain text of the number's own size in the text window's
// face, drawn two characters at a time as the rasteriser draws cells.
void drawNumberGlyphs(Engine& engine, std::string_view digits, const NumberDisplay& number,
                      const Rect& area) {
    if (number.height <= 0 || number.width <= 0) return;
    // A cell larger than the screen would show a piece of one digit at most,
    // and its glyph could not be made (a save file may hold any size).
    if (number.height > engine.screen.screenHeight ||
        int64_t(kCharactersPerCell) * number.width > engine.screen.screenWidth) {
        return;
    }
    const FontRequest font{engine.text.fontFace, number.height, number.width, false};
    const int cellWidth = kCharactersPerCell * number.width;
    Picture glyph;
    createImage(glyph, cellWidth, number.height);
    for (size_t k = 0; k < digits.size(); k += kCharactersPerCell) {
        char first = digits[k];
        char second = k + 1 < digits.size() ? digits[k + 1] : ' ';
        engine.host.glyphRasteriser().drawCell(glyph, font, first, second);
        int left = number.x + int(k) * number.width;
        blendCoverage(engine, glyph, left, number.y, cellWidth, number.height, number.colour, area);
    }
}

}  // namespace velkan
