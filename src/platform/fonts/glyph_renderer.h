#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/rect.h"
#include "platform/fonts/fontconfig_faces.h"
#include "platform/gray_cell.h"

namespace velkan {

// A face opened by the renderer, at a size, regular or bold.
struct GlyphStyle {
    int face = 0;
    int height = 0;
    int averageWidth = 0;
    bool bold = false;
    bool operator==(const GlyphStyle&) const = default;
};

// One glyph's coverage, rows top-down, placed from the pen on the baseline:
// where its ink lies once loaded, its coverage once rendered.
struct RenderedGlyph {
    int left = 0;  // the ink's left edge right of the pen
    int top = 0;   // the ink's top edge above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;  // the pen's step to the next character
    std::vector<uint8_t> coverage;
};

// FreeType with the faces it has opened. A Windows request asks for a cell
// height and an average width; a Japanese face's em fills the cell height and
// its half-width characters, half an em wide, take the average width.
class GlyphRenderer {
public:
    GlyphRenderer();
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // Each face file is opened once; null when FreeType cannot read it.
    std::optional<int> open(const InstalledFace& face);

    // The face has a glyph of its own for the character.
    bool hasGlyph(int face, char32_t character) const;

    // The baseline's distance from the top of a cell `height` pixels high: the
    // face's em box, split into ascent and descent, fills the cell.
    int baseline(int face, int height) const;

    // A glyph's advance and where its ink lies into `glyph`. A character the
    // code page cannot map (null) is the face's missing glyph.
    void load(const GlyphStyle& style, std::optional<char32_t> character, RenderedGlyph& glyph);
    // The glyph last loaded, its coverage into `glyph`, whose storage is kept
    // from glyph to glyph.
    void render(RenderedGlyph& glyph);
    // The glyph last loaded, drawn from pen x on the baseline into `cell`,
    // cut to it, by writing its coverage where the cell is black. False,
    // writing nothing, when only render() draws it as FreeType's own rendering
    // does.
    bool renderOverBlack(GrayCell& cell, int x, int baseline);

private:
    struct OpenFace {
        FT_Face face;
        std::string file;
        int index;
        int ascent;  // font units above and below the baseline
        int descent;
        int sizedWidth = 0;  // the pixel size last set, which FreeType keeps
        int sizedHeight = 0;
    };
    bool setSize(OpenFace& open, int xPixelsPerEm, int height);
    void renderPart(FT_Outline& outline, GrayCell& cell, int x, int baseline, const Rect& part);

    FT_Library library_ = nullptr;
    std::vector<OpenFace> faces_;
    FT_GlyphSlot loaded_ = nullptr;  // the slot while it holds the outline last loaded
    FT_BBox loadedPixels_{};         // the whole pixels that outline's ink may touch
};

}  // namespace velkan
