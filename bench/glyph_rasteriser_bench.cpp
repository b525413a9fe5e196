// A text cell drawn with its glyph in the warm cache, against FreeType
// rendering the same glyph cold at the same triple size.
#include <benchmark/benchmark.h>
#include "freetype_reference.h"

#include "base/encoding.h"
#include "base/picture.h"
#include "platform/fonts/face_resolver.h"
#include "platform/fonts/freetype_rasteriser.h"

namespace {

constexpr int kCell = 3 * 26;  // the default cell, tripled
// A picture the default cell fits into.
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
    velkan::bench::ReferenceFace face(defaultFont().face, kCell);
    if (!face.opened()) {
        state.SkipWithError("no Japanese face can be opened");
        return;
    }
    FT_UInt index = face.glyphIndex(kKanjiUnicode);
    for (auto _ : state) benchmark::DoNotOptimize(face.render(index));
}
BENCHMARK(BM_WarmGlyphCell_reference)
    ->Name("BM_WarmGlyphCell/reference")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
