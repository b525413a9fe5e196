#include "text/glyph_cell.h"

#include <algorithm>

#include "engine/engine.h"
#include "graphics/blend_table.h"

namespace velkan {
namespace {

// Grown, never shrunk: the surface is reused for every glyph.
void fitGlyphPicture(Engine& engine) {
    const TextWindow& window = engine.text.window;
    Picture& glyph = engine.text.glyphPicture;
    int width = kGlyphScale * window.fontWidth;
    int height = kGlyphScale * window.fontHeight;
    if (glyph.hasImage() && glyph.width >= width && glyph.height >= height) return;
    createImage(glyph, std::max(width, kFirstGlyphPictureSize),
                std::max(height, kFirstGlyphPictureSize));
}

FontRequest glyphFont(const Engine& engine) {
    const TextWindow& window = engine.text.window;
    return {engine.text.fontFace, kGlyphScale * window.fontHeight,
            kGlyphScale * window.fontWidth / 2, window.bold};
}

// The blue byte of the 3 x 3 block under cell pixel (i, j), weighted
// 1 2 1 / 2 4 2 / 1 2 1.
uint8_t coverageAt(const Picture& glyph, int i, int j) {
    static constexpr int kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    int sum = 0;
    for (int dy = 0; dy < kGlyphScale; ++dy) {
        const uint8_t* row = glyph.row(kGlyphScale * i + dy);
        for (int dx = 0; dx < kGlyphScale; ++dx) {
            sum += kWeights[dy][dx] * row[(kGlyphScale * j + dx) * kBytesPerPixel];
        }
    }
    return uint8_t(sum >> kFilterShift);
}

}  // namespace

void drawGlyphCell(Engine& engine, int x, int y, char first, char second, int32_t colour) {
    TextState& text = engine.text;
    const TextWindow& window = text.window;
    ScreenState& screen = engine.screen;
    fitGlyphPicture(engine);
    engine.host.glyphRasteriser().drawCell(text.glyphPicture, glyphFont(engine), first, second);
    const uint8_t ink[3] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
    for (int i = 0; i < window.fontHeight; ++i) {
        uint8_t* front = screen.frontBuffer.row(y + i);
        uint8_t* layer = text.textColourLayer.row(y + i);
        uint8_t* coverage = &text.textCoverage[size_t(y + i) * screen.screenWidth];
        for (int j = 0; j < window.fontWidth; ++j) {
            uint8_t a = coverageAt(text.glyphPicture, i, j);
            int px = x + j;
            coverage[px] = a;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                uint8_t t = blendTable[ink[c]][a];
                layer[px * kBytesPerPixel + c] = t;
                uint8_t& v = front[px * kBytesPerPixel + c];
                v = uint8_t(std::min(int(kMaxChannel), t + blendTable[v][kMaxChannel - a]));
            }
            if (window.shadow && px + 1 < screen.screenWidth) {
                for (int c = 0; c < kBytesPerPixel; ++c) {
                    uint8_t& v = front[(px + 1) * kBytesPerPixel + c];
                    v = blendTable[v][kMaxChannel - a];
                }
            }
        }
    }
}

}  // namespace velkan
