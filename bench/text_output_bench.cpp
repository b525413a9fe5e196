// Typing kanji never drawn before in skip mode, against FreeType rendering
// the same glyphs cold at the triple size; and long stories of many distinct
// kanji skipped through, in lines per second, with the glyph cache warm from
// an earlier pass and cold: one of even lines of kanji, and one of varied
// text as games write it.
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
// The varied story: lines of 14 to 40 cells, so that most wrap, and a page
// every second line.
constexpr int kVariedShortestLine = 14;
constexpr int kVariedLongestLine = 40;
constexpr int kVariedLinesPerPage = 2;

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

// A story's text: its lines and how many end a page.
struct Story {
    std::string (*line)(const std::vector<std::string>& kanji, int n);
    int linesPerPage;
};

// Kana, kanji, punctuation and half-width words, chosen by a fixed
// generator, so that every run skips the same text.
class VariedLine {
public:
    VariedLine(const std::vector<std::string>& kanji, int n)
        : kanji_(kanji), state_(uint32_t(n) * 2654435761u + 1), nextKanji_(size_t(n) * 5) {}

    std::string text() {
        const int cells = kVariedShortestLine + below(kVariedLongestLine - kVariedShortestLine + 1);
        // A line that began half-width would read as a command.
        std::string line;
        for (int drawn = addKana(line, 2); drawn < cells;) drawn += addRun(line);
        return line;
    }

private:
    // Appends a run of one kind of text; returns the cells it takes.
    int addRun(std::string& line) {
        switch (below(5)) {
            case 0:
            case 1:
                return addKana(line, 2 + below(5));
            case 2:
                return addKanji(line, 1 + below(4));
            case 3:
                return addHalfWidth(line);
            default:
                line += velkan::utf8ToSjis(below(2) ? "、" : "。");
                return 1;
        }
    }
    int addKana(std::string& line, int count) {
        constexpr int kHiraganaCount = 83;  // 0x829F to 0x82F1
        for (int i = 0; i < count; ++i) {
            line += char(0x82);
            line += char(0x9F + below(kHiraganaCount));
        }
        return count;
    }
    int addKanji(std::string& line, int count) {
        for (int i = 0; i < count; ++i) line += kanji_[nextKanji_++ % kanji_.size()];
        return count;
    }
    // Words and numbers, two characters to a cell.
    int addHalfWidth(std::string& line) {
        constexpr std::string_view kWords[] = {"CG",   "OK",   "HP",   "TV",  "PC", "100",
                                               "2027", "No.5", "Lv99", "SOS", "3F", "A4"};
        const std::string_view word = kWords[size_t(below(int(std::size(kWords))))];
        line += word;
        return int(word.size() + 1) / 2;
    }
    int below(int bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 8) % uint32_t(bound));
    }

    const std::vector<std::string>& kanji_;
    uint32_t state_;
    size_t nextKanji_;  // the kanji run through the story, about five a line
};

std::string variedLine(const std::vector<std::string>& kanji, int n) {
    return VariedLine(kanji, n).text();
}

const Story kEvenStory{textLine, kLinesPerPage};
const Story kVariedStory{variedLine, kVariedLinesPerPage};

// Lines ending in a click wait, the last of each page in a page wait.
std::string storyScript(const Story& story) {
    const std::vector<std::string> kanji = velkan::bench::distinctKanji(kStoryKanji);
    std::string script = "*define\ngame\n*start\n";
    for (int i = 1; i <= kStoryLines; ++i)
        script += story.line(kanji, i - 1) + (i % story.linesPerPage ? "@\n" : "\\\n");
    return script + "end\n";
}

std::unique_ptr<SkippingEngine> storyEngine(const std::string& script) {
    auto skipping = std::make_unique<SkippingEngine>();
    velkan::Engine& engine = skipping->engine;
    engine.script.text = script;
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

void BM_SkipThroughStoryWarm(benchmark::State& state, const Story& story) {
    std::unique_ptr<SkippingEngine> skipping = storyEngine(storyScript(story));
    skipThrough(skipping->engine);
    for (auto _ : state) skipThrough(skipping->engine);
    countLines(state, skipping->engine);
}
BENCHMARK_CAPTURE(BM_SkipThroughStoryWarm, even, kEvenStory)
    ->Name("BM_SkipThroughStory/warm")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SkipThroughStoryWarm, varied, kVariedStory)
    ->Name("BM_SkipThroughStory/varied_warm")
    ->Unit(benchmark::kMillisecond);

void BM_SkipThroughStoryCold(benchmark::State& state, const Story& story) {
    const std::string script = storyScript(story);
    std::unique_ptr<SkippingEngine> skipping;
    for (auto _ : state) {
        state.PauseTiming();
        skipping = storyEngine(script);
        state.ResumeTiming();
        skipThrough(skipping->engine);
    }
    countLines(state, skipping->engine);
}
BENCHMARK_CAPTURE(BM_SkipThroughStoryCold, even, kEvenStory)
    ->Name("BM_SkipThroughStory/cold")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SkipThroughStoryCold, varied, kVariedStory)
    ->Name("BM_SkipThroughStory/varied_cold")
    ->Unit(benchmark::kMillisecond);

}  // namespace
