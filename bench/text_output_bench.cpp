// Typing kanji never drawn before in skip mode, against FreeType rendering
// the same glyphs cold at the triple size; and a long story of many distinct
// kanji skipped through, in lines per second, with the glyph cache warm from
// an earlier pass and cold.
#include <benchmark/benchmark.h>
#include "freetype_reference.h"

#include <memory>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "engine/labels.h"
#include "engine/program_exit.h"
#include "graphics/glyphs/glyph_caches.h"
#include "graphics/scene/screen.h"
#include "kanji.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"
#include "program/execution_loop.h"
#include "text/text_output.h"
#include "text/text_window.h"

namespace {

constexpr int kTripleCell = 3 * 26;
constexpr int kLineCharacters = 22;  // one line of the default window
constexpr int kNewCharacters = 300;
constexpr int kStoryLines = 10000;
constexpr int kStoryKanji = 3000;
constexpr int kLinesPerPage = 8;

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

// Line `n` of a text that runs through `kanji` in order, wrapping round.
std::string textLine(const std::vector<std::string>& kanji, int n) {
    std::string line;
    for (int i = 0; i < kLineCharacters; ++i)
        line += kanji[size_t(n * kLineCharacters + i) % kanji.size()];
    return line;
}

// A fresh engine whose face is open: its first glyph, a kana, is drawn.
std::unique_ptr<SkippingEngine> freshEngine() {
    auto skipping = std::make_unique<SkippingEngine>();
    velkan::outputText(skipping->engine, velkan::utf8ToSjis("あ"));
    return skipping;
}

void BM_TypeNewCharacters(benchmark::State& state) {
    const std::vector<std::string> kanji = velkan::bench::distinctKanji(kNewCharacters);
    std::vector<std::string> lines;
    for (int n = 0; n * kLineCharacters < kNewCharacters; ++n) lines.push_back(textLine(kanji, n));
    lines.back().resize(size_t(kNewCharacters % kLineCharacters) * 2);
    std::unique_ptr<SkippingEngine> skipping;
    for (auto _ : state) {
        state.PauseTiming();
        skipping = freshEngine();
        state.ResumeTiming();
        velkan::Engine& engine = skipping->engine;
        for (const std::string& line : lines) {
            engine.text.row = 0;
            velkan::outputText(engine, line);
        }
        benchmark::DoNotOptimize(engine.screen.frontBuffer.bits.data());
        state.PauseTiming();
        skipping.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNewCharacters);
}
BENCHMARK(BM_TypeNewCharacters)->Unit(benchmark::kMillisecond);

void BM_TypeNewCharacters_reference(benchmark::State& state) {
    velkan::bench::ReferenceFace face(velkan::utf8ToSjis("ＭＳ ゴシック"), kTripleCell);
    if (!face.opened()) {
        state.SkipWithError("no Japanese face can be opened");
        return;
    }
    std::vector<FT_UInt> glyphs;
    for (const std::string& kanji : velkan::bench::distinctKanji(kNewCharacters))
        glyphs.push_back(face.glyphIndex(velkan::bench::unicodeOf(kanji)));
    for (auto _ : state) {
        for (FT_UInt index : glyphs) benchmark::DoNotOptimize(face.render(index));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(glyphs.size()));
}
BENCHMARK(BM_TypeNewCharacters_reference)
    ->Name("BM_TypeNewCharacters/reference")
    ->Unit(benchmark::kMillisecond);

// Lines ending in a click wait, every eighth in a page wait.
const std::string& storyScript() {
    static const std::string text = [] {
        const std::vector<std::string> kanji = velkan::bench::distinctKanji(kStoryKanji);
        std::string script = "*define\ngame\n*start\n";
        for (int i = 1; i <= kStoryLines; ++i)
            script += textLine(kanji, i - 1) + (i % kLinesPerPage ? "@\n" : "\\\n");
        return script + "end\n";
    }();
    return text;
}

std::unique_ptr<SkippingEngine> storyEngine() {
    auto skipping = std::make_unique<SkippingEngine>();
    velkan::Engine& engine = skipping->engine;
    engine.script.text = storyScript();
    engine.script.scriptLength = int32_t(engine.script.text.size());
    velkan::buildLabelIndex(engine);
    return skipping;
}

void skipThrough(velkan::Engine& engine) {
    velkan::jumpToLabel(engine, "start");
    try {
        velkan::executeScript(engine, false);
    } catch (const velkan::ProgramEnd&) {
    }
}

// The lines skipped per second, and how many cells the glyph cache had
// filtered already, in per cent of the cells drawn.
void countLines(benchmark::State& state, const velkan::Engine& engine) {
    state.counters["lines_per_second"] =
        benchmark::Counter(double(kStoryLines), benchmark::Counter::kIsIterationInvariantRate);
    const auto& cells = engine.glyphCaches->coverageCache.cells;
    const double drawn = double(cells.hits() + cells.misses());
    state.counters["glyph_hit_percent"] = drawn > 0 ? 100 * double(cells.hits()) / drawn : 0;
}

void BM_SkipThroughStoryWarm(benchmark::State& state) {
    std::unique_ptr<SkippingEngine> skipping = storyEngine();
    skipThrough(skipping->engine);
    for (auto _ : state) skipThrough(skipping->engine);
    countLines(state, skipping->engine);
}
BENCHMARK(BM_SkipThroughStoryWarm)->Name("BM_SkipThroughStory/warm")->Unit(benchmark::kMillisecond);

void BM_SkipThroughStoryCold(benchmark::State& state) {
    std::unique_ptr<SkippingEngine> skipping;
    for (auto _ : state) {
        state.PauseTiming();
        skipping = storyEngine();
        state.ResumeTiming();
        skipThrough(skipping->engine);
    }
    countLines(state, skipping->engine);
}
BENCHMARK(BM_SkipThroughStoryCold)->Name("BM_SkipThroughStory/cold")->Unit(benchmark::kMillisecond);

}  // namespace
