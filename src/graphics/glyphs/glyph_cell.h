#pragma once
#include <cstdint>

namespace velkan {

struct Engine;
struct DibImage;
struct TextWindow;

// The size and style cells are drawn in: the text window's, or the menu's.
struct CellFont {
    int32_t width = 0;
    int32_t height = 0;
    bool bold = false;
    bool shadow = false;
};
CellFont windowFont(const TextWindow& window);

// Draws one cell's two bytes at screen pixel (x, y) of frontBuffer in the
// colour (0xRRGGBB), and into the text layers. The caller has checked that
// the cell lies on the screen.
void drawGlyphCell(Engine& engine, int x, int y, char first, char second, int32_t colour);
void drawGlyphCell(Engine& engine, const CellFont& font, int x, int y, char first, char second,
                   int32_t colour);

// The same cell blended into a 24-bit picture of its own at (x, y), cut to
// the picture (text pictures and number displays are drawn this way).
void blendGlyphCell(Engine& engine, DibImage& target, int x, int y, char first, char second,
                    int32_t colour);

// A single-byte character of a proportional line in the text window's font:
// how far it moves the write position, in screen pixels. It is drawn alone,
// in a cell as wide as that and as high as the font's.
int halfWidthAdvance(Engine& engine, char character);
void drawHalfWidthGlyph(Engine& engine, int x, int y, char character, int32_t colour);
void blendHalfWidthGlyph(Engine& engine, DibImage& target, int x, int y, char character,
                         int32_t colour);

}  // namespace velkan
