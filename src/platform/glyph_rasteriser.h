#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/picture.h"
#include "platform/gray_cell.h"

namespace velkan {

// The font a cell is drawn with, in pixels of the picture it is drawn into.
struct FontRequest {
    std::string face;      // Shift-JIS, as scripts and the font menu name it
    int height = 0;        // the cell height, filled by a Japanese face's em
    int averageWidth = 0;  // a half-width character's advance; full-width ones take twice it
    bool bold = false;
    // Variable pitch: half-width characters by their own widths, from a
    // proportional face when the named one is not.
    bool proportional = false;
};

// What the core needs of the system's text rasteriser and font list.
class GlyphRasteriser {
public:
    virtual ~GlyphRasteriser() = default;

    // Gives the core's 3 x 3 filter its coverage: `cell` becomes `width` x
    // `height` and black, then the cell's bytes (one double-byte character, two
    // single-byte ones side by side, or one single-byte one) are drawn white at
    // (0, 0) over an opaque black background, and drawn again at (1, 0) when
    // the font is bold.
    virtual void drawLevels(GrayCell& cell, int width, int height, const FontRequest& font,
                            std::string_view bytes) = 0;

    // How far a single-byte character moves the pen, in the font's pixels; 0
    // when nothing can be drawn in the font.
    virtual int advance(const FontRequest& font, char character) = 0;

    // The same cell in a 24-bit picture of the cell's size, black first, every
    // channel alike.
    virtual void drawCell(Picture& picture, const FontRequest& font, char first, char second) = 0;

    // Fills the font menu: the installed scalable monospace faces that cover
    // Japanese, as Shift-JIS names that `FontRequest::face` accepts.
    virtual std::vector<std::string> monospaceJapaneseFaces() = 0;
};

}  // namespace velkan
