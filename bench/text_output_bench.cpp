// Typing full-width text in skip mode with the glyph cache warm, against
// FreeType rendering the same glyphs cold at the triple size; and a long
// story skipped through, in lines per second.
#include <benchmark/benchmark.h>
#include "freetype_reference.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/execution_loop.h"
#include "engine/labels.h"
#include "engine/program_exit.h"
#include "graphics/scene/screen.h"
#include "platform/encoding.h"
#include "platform/fonts/face_resolver.h"
#include "platform/fonts/fontconfig_faces.h"
#include "platform/headless/headless_host.h"
#include "text/text_output.h"
#include "text/text_window.h"

namespace {

constexpr int kTripleCell = 3 * 26;
// 22 full-width characters: one line of the default window.
constexpr char kLine[] = "吾輩は猫である。名前はまだ無い。どこで生れたか";

struct SkippingEngine {
    SkippingEngine() : host(velkan::HeadlessOptions{}), engine(host) {
        velkan::createScreenSurfaces(engine);
        velkan::resetTextWindow(engine);
        engine.input.skipMode = true;
        engine.text.textShown = engine.text.windowLayerOn = true;
    }
    velkan::HeadlessHost host;
    velkan::Engine engine;
};

std::string lineSjis() {
    return velkan::utf8ToSjis(kLine);
}

void BM_TypeFullWidthLine(benchmark::State& state) {
    SkippingEngine skipping;
    velkan::Engine& engine = skipping.engine;
    const std::string line = lineSjis();
    velkan::outputText(engine, line);  // warms the glyph cache
    for (auto _ : state) {
        engine.text.row = 0;
        velkan::outputText(engine, line);
        benchmark::DoNotOptimize(engine.screen.frontBuffer.bits.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(line.size() / 2));
}
BENCHMARK(BM_TypeFullWidthLine)->Unit(benchmark::kMicrosecond);

void BM_TypeFullWidthLine_reference(benchmark::State& state) {
    velkan::bench::ReferenceFace face(velkan::utf8ToSjis("ＭＳ ゴシック"), kTripleCell);
    if (!face.opened()) {
        state.SkipWithError("no Japanese face can be opened");
        return;
    }
    std::vector<FT_UInt> glyphs;
    std::u32string characters = U"吾輩は猫である。名前はまだ無い。どこで生れたか";
    for (char32_t c : characters) glyphs.push_back(face.glyphIndex(c));
    for (auto _ : state) {
        for (FT_UInt index : glyphs) benchmark::DoNotOptimize(face.render(index));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(glyphs.size()));
}
BENCHMARK(BM_TypeFullWidthLine_reference)
    ->Name("BM_TypeFullWidthLine/reference")
    ->Unit(benchmark::kMicrosecond);

constexpr int kStoryLines = 10000;
constexpr int kLinesPerPage = 8;

// Lines ending in a click wait, every eighth in a page wait.
std::string storyScript() {
    std::string text = "*define\ngame\n*start\n";
    const std::string line = lineSjis();
    for (int i = 1; i <= kStoryLines; ++i) text += line + (i % kLinesPerPage ? "@\n" : "\\\n");
    return text + "end\n";
}

void BM_SkipThroughStory(benchmark::State& state) {
    SkippingEngine skipping;
    velkan::Engine& engine = skipping.engine;
    engine.script.text = storyScript();
    engine.script.scriptLength = int32_t(engine.script.text.size());
    velkan::buildLabelIndex(engine);
    for (auto _ : state) {
        velkan::jumpToLabel(engine, "start");
        try {
            velkan::executeScript(engine, false);
        } catch (const velkan::ProgramEnd&) {
        }
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(double(kStoryLines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SkipThroughStory)->Unit(benchmark::kMillisecond);

}  // namespace
