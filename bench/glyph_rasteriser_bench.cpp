// A text cell drawn with its glyph in the warm cache, against FreeType
// rendering the same glyph cold at the same triple size.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "graphics/picture.h"
#include "platform/encoding.h"
#include "platform/fonts/face_resolver.h"
#include "platform/fonts/freetype_rasteriser.h"

namespace {

constexpr int kCell = 3 * 26;  // the default cell, tripled
// The glyph picture's first size, which the default cell fits into.
constexpr int kGlyphPicture = 128;
constexpr char kKanji[] = "\x8A\xBF";
constexpr char32_t kKanjiUnicode = U'\u6F22';

// The text window's default font: "ＭＳ ゴシック", bold.
velkan::FontRequest defaultFont() {
    return {velkan::utf8ToSjis("ＭＳ ゴシック"), kCell, kCell / 2, true};
}

void BM_WarmGlyphCell(benchmark::State& state) {
    velkan::FreeTypeRasteriser rasteriser;
    velkan::Picture picture;
    velkan::createImage(picture, kGlyphPicture, kGlyphPicture);
    velkan::FontRequest font = defaultFont();
    rasteriser.drawCell(picture, font, kKanji[0], kKanji[1]);
    for (auto _ : state) {
        rasteriser.drawCell(picture, font, kKanji[0], kKanji[1]);
        benchmark::DoNotOptimize(picture.bits.data());
    }
}
BENCHMARK(BM_WarmGlyphCell)->Unit(benchmark::kMicrosecond);

void BM_WarmGlyphCell_reference(benchmark::State& state) {
    velkan::FontconfigFaces installed;
    velkan::FaceResolver resolver(installed);
    const velkan::InstalledFace* installedFace = resolver.resolve(defaultFont().face);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (!installedFace || FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, installedFace->file.c_str(), installedFace->index, &face) != 0) {
        state.SkipWithError("no Japanese face can be opened");
        if (library) FT_Done_FreeType(library);
        return;
    }
    FT_Set_Pixel_Sizes(face, kCell, kCell);
    FT_UInt index = FT_Get_Char_Index(face, kKanjiUnicode);
    for (auto _ : state) {
        FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    FT_Done_FreeType(library);
}
BENCHMARK(BM_WarmGlyphCell_reference)
    ->Name("BM_WarmGlyphCell/reference")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
