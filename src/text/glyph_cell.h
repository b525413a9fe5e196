#pragma once
#include <cstdint>

namespace velkan {

struct Engine;
struct DibImage;

// Draws one cell's two bytes at screen pixel (x, y) of frontBuffer in the
// colour (0xRRGGBB), and into the text layers. The caller has checked that
// the cell lies on the screen.
void drawGlyphCell(Engine& engine, int x, int y, char first, char second, int32_t colour);

// The same cell blended into a 24-bit picture of its own at (x, y), cut to
// the picture (text pictures and number displays are drawn this way).
void blendGlyphCell(Engine& engine, DibImage& target, int x, int y, char first, char second,
                    int32_t colour);

}  // namespace velkan
