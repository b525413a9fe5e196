#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/glyph_rasteriser.h"

namespace velkan {

// Glyphs drawn by FreeType from faces fontconfig finds. Every host uses it,
// so that headless screenshots show the text a player sees.
class FreeTypeRasteriser : public GlyphRasteriser {
public:
    // Faces come from the system, or only from `onlyFontDirectory` when given.
    explicit FreeTypeRasteriser(const std::string& onlyFontDirectory = {});
    ~FreeTypeRasteriser() override;
    FreeTypeRasteriser(const FreeTypeRasteriser&) = delete;
    FreeTypeRasteriser& operator=(const FreeTypeRasteriser&) = delete;

    void drawLevels(GrayCell& cell, int width, int height, const FontRequest& font,
                    std::string_view bytes) override;
    int advance(const FontRequest& font, char character) override;
    void drawCell(Picture& picture, const FontRequest& font, char first, char second) override;
    std::vector<std::string> monospaceJapaneseFaces() override;

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace velkan
