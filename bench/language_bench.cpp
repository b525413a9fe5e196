// The label index of a script near the size limit against one plain pass
// over its bytes; and a loop taking a save point before every element
// against the same loop after saveoff.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/labels.h"
#include "platform/fonts/freetype_rasteriser.h"
#include "platform/sound_recorder.h"
#include "program/engine.h"
#include "script_runs.h"

namespace {

// Real time, as the desktop plays.
class RealClock : public velkan::Clock {
public:
    // Counts from the clock's construction, not from any calendar time. The cast keeps the low 32
    // bits, so the value wraps to 0 after about 49.7 days.
    uint32_t nowMs() override {
        auto since = std::chrono::steady_clock::now() - start_;
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void sleepMs(uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A window with nothing to show and nobody clicking.
class BenchHost : public velkan::Host {
public:
    velkan::Clock& clock() override { return clock_; }
    velkan::GlyphRasteriser& glyphRasteriser() override { return glyphs_; }
    velkan::Audio& audio() override { return sound_; }
    // The one recorder stands in for both the audio device and the movie player.
    velkan::MoviePlayer& moviePlayer() override { return sound_; }
    velkan::SelfVoicing& selfVoicing() override { return voicing_; }
    void present(const velkan::Picture&, const velkan::Rect&) override {}
    void setClientSize(int, int) override {}
    void setTitle(std::string_view) override {}
    void showWindow() override {}
    void destroyWindow() override {}
    // No event is ever delivered, so the benchmark pays for the call itself but not for any input
    // handling.
    std::optional<velkan::HostEvent> pumpOne() override { return std::nullopt; }
    void waitForEvent(std::optional<uint32_t>) override {}  // its scripts never wait
    std::optional<velkan::HostEvent> takeQueued(velkan::EventKind, velkan::MouseButton) override {
        return std::nullopt;
    }
    void postEvent(const velkan::HostEvent&) override {}
    void setMenuBar(const velkan::MenuBar&) override {}
    void setMenuBarVisible(bool) override {}
    bool setFullScreen(bool) override { return false; }
    void setTimer1Running(bool) override {}
    void setCursor(const velkan::CursorImage*) override {}
    velkan::PointerPosition pointerPosition() override { return {-1, -1}; }
    void messageBox(std::string_view, std::string_view) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> inputDialog(const velkan::InputDialogRequest&) override {
        return std::string();
    }
    std::optional<int> slotDialog(const velkan::SlotDialogRequest&) override { return {}; }
    std::optional<size_t> chooseFromList(std::string_view, const std::vector<std::string>&,
                                         size_t) override {
        return std::nullopt;
    }
    std::optional<std::string> inputText(std::string_view) override { return std::nullopt; }

    // Members are built in the order declared: sound_ and voice_ are given clock_, and voicing_ is
    // given voice_, so the ones they refer to must stay above them.
    RealClock clock_;
    velkan::FreeTypeRasteriser glyphs_;
    velkan::SoundRecorder sound_{clock_, nullptr};
    velkan::SpeechLog voice_{clock_, nullptr};
    velkan::SelfVoicing voicing_{voice_, false};
};

constexpr int kLoopIterations = 50000;

// A loop of plain elements on an empty page, so that the execution loop takes
// a save point before each of them; the reference runs it after saveoff.
std::string savePointLoopScript() {
    // The test follows the addition: %0 goes 1, 2, 3 and so on, jumps back while it is below
    // 50000, and falls through to `end` when it reaches 50000. The body therefore runs exactly
    // kLoopIterations times.
    return "*define\ngame\n*start\nmov %0,0\n*loop\nadd %0,1\nif %0<" +
           std::to_string(kLoopIterations) + " goto *loop\nend\n";
}

void runSavePointLoop(benchmark::State& state, bool saving) {
    BenchHost host;
    velkan::Engine engine(host);
    // The one difference between the benchmark and its reference; script, host and loop are the
    // same, so the gap between their times is the cost of saving.
    engine.persist.saveEnabled = saving;
    velkan::bench::setScript(engine, savePointLoopScript());
    // One engine serves all iterations. The script's own `mov %0,0` restarts the count, so the
    // 50000 left by one run does not shorten the next.
    for (auto _ : state) {
        velkan::bench::runToEnd(engine);
        benchmark::DoNotOptimize(engine.vars.numeric[0]);
    }
}

void BM_SavePointLoop(benchmark::State& state) {
    runSavePointLoop(state, true);
}
// The 50000 in this name and in the reference's is written by hand; a change to kLoopIterations
// has to be carried into both.
BENCHMARK(BM_SavePointLoop)->Name("BM_SavePointLoop/loop50000")->Unit(benchmark::kMillisecond);

void BM_SavePointLoop_reference(benchmark::State& state) {
    runSavePointLoop(state, false);
}
BENCHMARK(BM_SavePointLoop_reference)
    ->Name("BM_SavePointLoop/loop50000/reference")
    ->Unit(benchmark::kMillisecond);

constexpr int kLabels = 5000;

// About 5 MB: 5000 labels, each before a stretch of ordinary lines.
const std::string& largeScript() {
    // Built on the first call and then shared, so the index benchmark and its reference work on
    // the very same bytes.
    static const std::string text = [] {
        std::string body;
        const std::string line = "mov %1,12345:add %1,%0 ; a line between the labels\n";
        for (int i = 0; i < kLabels; ++i) {
            body += "*label_" + std::to_string(i) + "\n";
            // The line is 51 bytes, so 19 of them make 969. With a label line of 9 to 12 bytes, a
            // block is about 980 bytes and 5000 blocks come to roughly 4.9 million.
            for (int j = 0; j < 19; ++j) body += line;
        }
        return body;
    }();
    return text;
}

const std::vector<std::string>& labelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // The capital L differs from the script's "*label_", so finding these names takes a match
        // that ignores case.
        for (int i = 0; i < kLabels; ++i) all.push_back("Label_" + std::to_string(i));
        return all;
    }();
    return names;
}

void BM_LabelIndexAndJumps(benchmark::State& state) {
    BenchHost host;
    velkan::Engine engine(host);
    engine.script.text = largeScript();
    // The length is held apart from the text and has to be set along with it.
    engine.script.scriptLength = int32_t(engine.script.text.size());
    for (auto _ : state) {
        // The index is rebuilt in every iteration, so a time covers one build plus 5000 jumps, one
        // to each label in script order.
        velkan::buildLabelIndex(engine);
        for (const std::string& name : labelNames()) velkan::jumpToLabel(engine, name);
        benchmark::DoNotOptimize(engine.script.scriptCursor);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * engine.script.scriptLength);
}
BENCHMARK(BM_LabelIndexAndJumps)->Unit(benchmark::kMillisecond);

// The least any index must do: find every line start and look at it.
void BM_LabelIndexAndJumps_reference(benchmark::State& state) {
    const std::string& text = largeScript();
    for (auto _ : state) {
        size_t labels = 0;
        const char* at = text.data();
        const char* end = at + text.size();
        while (at < end) {
            // `at` stands on the first byte of a line whenever this runs, so a '*' further along a
            // line is not counted. The largeScript text gives 5000.
            labels += *at == '*';
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            // A last line without a newline makes memchr return null; moving to `end` then
            // finishes the loop.
            at = lineEnd ? lineEnd + 1 : end;
        }
        benchmark::DoNotOptimize(labels);
    }
    // Counts the same bytes per iteration as the index benchmark, which makes the two rates
    // comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LabelIndexAndJumps_reference)
    ->Name("BM_LabelIndexAndJumps/reference")
    ->Unit(benchmark::kMillisecond);

}  // namespace
