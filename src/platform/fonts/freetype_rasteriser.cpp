#include "platform/fonts/freetype_rasteriser.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>

#include "platform/fonts/cell_cache.h"
#include "platform/fonts/face_resolver.h"
#include "platform/fonts/sjis_characters.h"
#include "platform/fonts/text_out.h"

namespace velkan {
namespace {

// Beyond any cell a screen can hold, tripled; larger requests draw nothing.
constexpr int kMaxPixelsPerEm = 4096;
// Where the second draw of a bold cell goes.
constexpr int kBoldRedrawX = 1;

// The renderer makes the em twice the average width, so the limit applies to the doubled value:
// 2048 passes, 2049 does not.
bool drawableSize(const FontRequest& font) {
    return font.height > 0 && font.height <= kMaxPixelsPerEm && font.averageWidth > 0 &&
           2 * font.averageWidth <= kMaxPixelsPerEm;
}

// The parts of `whole` around `box`.
std::array<Rect, 4> around(const Rect& box, const Rect& whole) {
    if (box.empty()) return {whole};
    return {Rect{whole.left, whole.top, box.left, whole.bottom},
            Rect{box.right, whole.top, whole.right, whole.bottom},
            Rect{box.left, whole.top, box.right, box.top},
            Rect{box.left, box.bottom, box.right, whole.bottom}};
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.empty() || (inner.left >= outer.left && inner.top >= outer.top &&
                             inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// Where a glyph's ink lies when drawn from pen x on the baseline.
Rect inkBox(const RenderedGlyph& glyph, int x, int baseline) {
    return {x + glyph.left, baseline - glyph.top, x + glyph.left + glyph.width,
            baseline - glyph.top + glyph.rows};
}

// The drawing code writes whole rows without further checks, so the buffer must match stride times
// height exactly.
bool wellFormed(const Picture& picture) {
    return picture.bitCount == 24 && picture.width > 0 && picture.height > 0 &&
           picture.bits.size() == size_t(picture.stride()) * picture.height;
}

}  // namespace

struct FreeTypeRasteriser::Fonts {
    explicit Fonts(const std::string& onlyFontDirectory) : installed(onlyFontDirectory) {}

    // The opened face for a name, or null (said once) when there is none. The
    // last name's face is kept: cells come in long runs of one font.
    std::optional<int> faceFor(const std::string& name, bool proportional) {
        if (lastFace && lastFace->name == name && lastFace->proportional == proportional) {
            return lastFace->face;
        }
        const InstalledFace* face = resolver.resolve(name, proportional);
        std::optional<int> opened = face ? renderer.open(*face) : std::nullopt;
        if (opened) families[*opened] = face->family;
        if (!opened && !saidNoFace) {
            saidNoFace = true;
            std::cerr << "velkan: no scalable Japanese font can be opened (fonts-ipafont-gothic "
                         "provides one); text is left blank\n";
        }
        lastFace = NamedFace{name, proportional, opened};
        return opened;
    }

    // The style a request draws in; null when it draws nothing.
    std::optional<GlyphStyle> styleFor(const FontRequest& font) {
        std::optional<int> face =
            drawableSize(font) ? faceFor(font.face, font.proportional) : std::nullopt;
        if (!face) return std::nullopt;
        return GlyphStyle{*face, font.height, font.averageWidth, font.bold};
    }

    // A proportional run asks for every character's advance, most of them
    // many times: those of the last style are kept.
    int advance(const GlyphStyle& style, char character) {
        if (!advances || advances->style != style) {
            advances = StyleAdvances{style, {}};
            advances->pixels.fill(kNotMeasured);
        }
        int& pixels = advances->pixels[static_cast<unsigned char>(character)];
        if (pixels == kNotMeasured) {
            renderer.load(style, decoder.toUnicode(static_cast<unsigned char>(character)),
                          glyphs[0]);
            pixels = glyphs[0].advance;
        }
        return pixels;
    }

    // Into a black cell; the part the ink went on.
    Rect draw(GrayCell& cell, const GlyphStyle& style, CellCharacters characters) {
        const int baseline = renderer.baseline(style.face, style.height);
        for (int i = 0; i < characters.count; ++i) {
            std::optional<char32_t> character = decoder.toUnicode(characters.codes[i]);
            GlyphStyle drawing = style;
            drawing.face = faceDrawing(style.face, character);
            renderer.load(drawing, character, glyphs[i]);
            if (characters.count == 1) {
                if (std::optional<Rect> inked = drawAlone(cell, style, baseline, glyphs[0])) {
                    return *inked;
                }
            }
            renderer.render(glyphs[i]);
        }
        const RenderedGlyph* run[2] = {&glyphs[0], &glyphs[1]};
        return drawRun(cell, style, baseline, std::span(run, characters.count));
    }

    // The face's own, or for a character it has no glyph for, the installed
    // face most like it that has one, as fontconfig finds it (once).
    int faceDrawing(int face, std::optional<char32_t> character) {
        if (!character || renderer.hasGlyph(face, *character)) return face;
        auto [found, added] = fallbacks.try_emplace({face, *character}, face);
        if (!added) return found->second;
        for (const InstalledFace& other : installed.facesWith(*character, families[face])) {
            std::optional<int> opened = renderer.open(other);
            if (opened && renderer.hasGlyph(*opened, *character)) {
                families[*opened] = other.family;
                return found->second = *opened;
            }
        }
        return face;
    }

    // The glyphs as Windows draws them, once or, bold, twice.
    static Rect drawRun(GrayCell& cell, const GlyphStyle& style, int baseline,
                        std::span<const RenderedGlyph* const> text) {
        const Rect whole{0, 0, cell.width, cell.height};
        if (!style.bold) return drawTextOpaque(cell, 0, baseline, style.height, text, whole);
        // The second draw's black box wipes out the first inside it, so the
        // first is drawn only around that box.
        const Rect redrawn = intersect(opaqueBox(kBoldRedrawX, style.height, text), whole);
        Rect inked;
        for (const Rect& part : around(redrawn, whole)) {
            inked = unite(inked, drawTextOpaque(cell, 0, baseline, style.height, text, part));
        }
        return unite(inked,
                     drawTextOpaque(cell, kBoldRedrawX, baseline, style.height, text, whole));
    }

    // A lone glyph of which only the last draw shows is that draw over black:
    // FreeType renders it straight into the cell. Null when the glyph is drawn
    // as a run.
    std::optional<Rect> drawAlone(GrayCell& cell, const GlyphStyle& style, int baseline,
                                  const RenderedGlyph& glyph) {
        const Rect whole{0, 0, cell.width, cell.height};
        if (style.bold) {
            const RenderedGlyph* alone[1] = {&glyph};
            const Rect redrawn = intersect(opaqueBox(kBoldRedrawX, style.height, alone), whole);
            if (!contains(redrawn, intersect(inkBox(glyph, 0, baseline), whole))) {
                return std::nullopt;
            }
        }
        const int lastDraw = style.bold ? kBoldRedrawX : 0;
        if (!renderer.renderOverBlack(cell, lastDraw, baseline)) return std::nullopt;
        return intersect(inkBox(glyph, lastDraw, baseline), whole);
    }

    FontconfigFaces installed;
    FaceResolver resolver{installed};
    GlyphRenderer renderer;
    SjisDecoder decoder;
    CellCache cache;
    RenderedGlyph glyphs[2];  // a cell's characters, kept from cell to cell
    GrayCell pictureCell;     // what a cell is drawn in before it goes into a picture
    struct NamedFace {
        std::string name;
        bool proportional = false;
        std::optional<int> face;
    };
    std::optional<NamedFace> lastFace;
    std::map<int, std::string> families;                // of the faces opened
    std::map<std::pair<int, char32_t>, int> fallbacks;  // a face and a character it lacks
    static constexpr int kNotMeasured = -1;
    struct StyleAdvances {
        GlyphStyle style;
        std::array<int, 256> pixels;  // by the character's byte
    };
    std::optional<StyleAdvances> advances;
    bool saidNoFace = false;
};

FreeTypeRasteriser::FreeTypeRasteriser(const std::string& onlyFontDirectory)
    : fonts_(std::make_unique<Fonts>(onlyFontDirectory)) {}

FreeTypeRasteriser::~FreeTypeRasteriser() = default;

void FreeTypeRasteriser::drawLevels(GrayCell& cell, int width, int height, const FontRequest& font,
                                    std::string_view bytes) {
    cell.clear(width, height);
    if (std::optional<GlyphStyle> style = fonts_->styleFor(font)) {
        fonts_->draw(cell, *style, cellCharacters(bytes));
    }
}

int FreeTypeRasteriser::advance(const FontRequest& font, char character) {
    std::optional<GlyphStyle> style = fonts_->styleFor(font);
    return style ? fonts_->advance(*style, character) : 0;
}

// Pictures are kept here: the core keeps the cells it filters itself.
void FreeTypeRasteriser::drawCell(Picture& picture, const FontRequest& font, char first,
                                  char second) {
    if (!wellFormed(picture)) return;
    std::fill(picture.bits.begin(), picture.bits.end(), 0);
    std::optional<GlyphStyle> style = fonts_->styleFor(font);
    if (!style) return;
    CellKey key{*style, uint16_t(uint8_t(first) << 8 | uint8_t(second)), picture.width,
                picture.height};
    if (fonts_->cache.restore(key, picture)) return;
    GrayCell& cell = fonts_->pictureCell;
    cell.clear(picture.width, picture.height);
    const Rect inked = fonts_->draw(cell, *style, cellCharacters(first, second));
    paintLevels(picture, inked, cell.row(inked.top) + inked.left, cell.width);
    fonts_->cache.store(key, cell, inked);
}

std::vector<std::string> FreeTypeRasteriser::monospaceJapaneseFaces() {
    return monospaceJapaneseFaceNames(fonts_->installed);
}

}  // namespace velkan
