#include "platform/fonts/freetype_rasteriser.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "platform/fonts/face_resolver.h"
#include "platform/fonts/font_list.h"
#include "platform/fonts/glyph_cache.h"
#include "platform/fonts/text_out.h"

namespace velkan {
namespace {

// Beyond any cell a screen can hold, tripled; larger requests draw nothing.
constexpr int kMaxPixelsPerEm = 4096;
// Where the second draw of a bold cell goes.
constexpr int kBoldRedrawX = 1;

bool drawableSize(const FontRequest& font) {
    return font.height > 0 && font.height <= kMaxPixelsPerEm && font.averageWidth > 0 &&
           2 * font.averageWidth <= kMaxPixelsPerEm;
}

}  // namespace

struct FreeTypeRasteriser::Fonts {
    explicit Fonts(const std::string& onlyFontDirectory) : installed(onlyFontDirectory) {}

    // The opened face for a name, or null (said once) when there is none.
    std::optional<int> faceFor(const std::string& name) {
        const InstalledFace* face = resolver.resolve(name);
        std::optional<int> opened = face ? renderer.open(*face) : std::nullopt;
        if (!opened && !saidNoFace) {
            saidNoFace = true;
            std::cerr << "velkan: no scalable Japanese font can be opened (fonts-ipafont-gothic "
                         "provides one); text is left blank\n";
        }
        return opened;
    }

    FontconfigFaces installed;
    FaceResolver resolver{installed};
    GlyphRenderer renderer;
    SjisDecoder decoder;
    GlyphCache cache{renderer, decoder};
    bool saidNoFace = false;
};

FreeTypeRasteriser::FreeTypeRasteriser(const std::string& onlyFontDirectory)
    : fonts_(std::make_unique<Fonts>(onlyFontDirectory)) {}

FreeTypeRasteriser::~FreeTypeRasteriser() = default;

void FreeTypeRasteriser::drawCell(Picture& picture, const FontRequest& font, char first,
                                  char second) {
    if (picture.bitCount != 24) return;
    std::fill(picture.bits.begin(), picture.bits.end(), 0);
    if (!drawableSize(font)) return;
    std::optional<int> face = fonts_->faceFor(font.face);
    if (!face) return;

    GlyphStyle style{*face, font.height, font.averageWidth, font.bold};
    CellCharacters characters = cellCharacters(first, second);
    fonts_->cache.trim();
    const RenderedGlyph* glyphs[2] = {};
    for (int i = 0; i < characters.count; ++i) {
        glyphs[i] = &fonts_->cache.glyph(style, characters.codes[i]);
    }
    std::span<const RenderedGlyph* const> run(glyphs, characters.count);
    int baseline = fonts_->renderer.baseline(*face, font.height);
    drawTextOpaque(picture, 0, baseline, font.height, run);
    if (font.bold) drawTextOpaque(picture, kBoldRedrawX, baseline, font.height, run);
}

std::vector<std::string> FreeTypeRasteriser::monospaceJapaneseFaces() {
    return monospaceJapaneseFaceNames(fonts_->installed);
}

}  // namespace velkan
