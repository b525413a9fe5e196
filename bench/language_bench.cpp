// The interpreter's own cost per script element against the zero-length
// yield the execution loop makes before every element (and, beside it, the
// cost per element with the yield left out), and the label index
// of a script near the size limit against one plain pass over its bytes; and
// a loop taking a save point before every element against the same loop
// after saveoff.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/labels.h"
#include "engine/program_exit.h"
#include "platform/fonts/freetype_rasteriser.h"
#include "platform/sound_recorder.h"
#include "program/engine.h"
#include "program/execution_loop.h"

namespace {

// Real time and a real yield, as the desktop plays, unless `yielding` is
// off; it counts the yields, which are the elements the loop started.
class YieldingClock : public velkan::Clock {
public:
    uint32_t nowMs() override {
        auto since = std::chrono::steady_clock::now() - start_;
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void sleepMs(uint32_t ms) override {
        if (ms == 0) {
            ++yields;
            if (yielding) std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }
    uint64_t yields = 0;
    bool yielding = true;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A window with nothing to show and nobody clicking.
class BenchHost : public velkan::Host {
public:
    velkan::Clock& clock() override { return clock_; }
    velkan::GlyphRasteriser& glyphRasteriser() override { return glyphs_; }
    velkan::Audio& audio() override { return sound_; }
    velkan::MoviePlayer& moviePlayer() override { return sound_; }
    void present(const velkan::Picture&, const velkan::Rect&) override {}
    void setClientSize(int, int) override {}
    void setTitle(std::string_view) override {}
    void showWindow() override {}
    void destroyWindow() override {}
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

    YieldingClock clock_;
    velkan::FreeTypeRasteriser glyphs_;
    velkan::SoundRecorder sound_{clock_, nullptr};
};

void setScript(velkan::Engine& engine, std::string text) {
    engine.script.text = std::move(text);
    engine.script.scriptLength = int32_t(engine.script.text.size());
    velkan::buildLabelIndex(engine);
}

constexpr int kBlocks = 2000;

// Blocks of arithmetic and branching, each ending in a jump to the next.
std::string arithmeticScript() {
    std::string text = "*define\ngame\n*start\n";
    for (int i = 0; i < kBlocks; ++i) {
        std::string n = std::to_string(i);
        text += "*b" + n + "\nmov %1," + n + "\nadd %1,%0:inc %0\n" +
                "if %1>=1000 mov %2,%1\nif %1<1000 && %0!=3 add %2,1\n" + "gosub *sub\ngoto *b" +
                std::to_string(i + 1) + "\n";
    }
    text += "*b" + std::to_string(kBlocks) + "\nend\n*sub\nadd %3,%1\nreturn\n";
    return text;
}

void runToEnd(velkan::Engine& engine) {
    velkan::jumpToLabel(engine, "start");
    try {
        velkan::executeScript(engine, false);
    } catch (const velkan::ProgramEnd&) {
    }
}

// Elements the loop starts in one run of the script.
uint64_t elementsPerRun() {
    static const uint64_t count = [] {
        BenchHost host;
        velkan::Engine engine(host);
        engine.persist.saveEnabled = false;
        setScript(engine, arithmeticScript());
        runToEnd(engine);
        return host.clock_.yields;
    }();
    return count;
}

void reportPerElement(benchmark::State& state) {
    state.counters["per_element"] =
        benchmark::Counter(double(elementsPerRun()), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void runLoop(benchmark::State& state, bool yielding) {
    BenchHost host;
    host.clock_.yielding = yielding;
    velkan::Engine engine(host);
    engine.persist.saveEnabled = false;
    setScript(engine, arithmeticScript());
    for (auto _ : state) {
        runToEnd(engine);
        benchmark::DoNotOptimize(engine.vars.numeric[3]);
    }
    reportPerElement(state);
}

void BM_ExecutionLoop(benchmark::State& state) {
    runLoop(state, true);
}
BENCHMARK(BM_ExecutionLoop)->Unit(benchmark::kMicrosecond);

void BM_ExecutionLoopWithoutYield(benchmark::State& state) {
    runLoop(state, false);
}
BENCHMARK(BM_ExecutionLoopWithoutYield)
    ->Name("BM_ExecutionLoop/without_yield")
    ->Unit(benchmark::kMicrosecond);

void BM_ExecutionLoop_reference(benchmark::State& state) {
    BenchHost host;
    velkan::Clock& clock = host.clock();
    const uint64_t elements = elementsPerRun();
    for (auto _ : state) {
        for (uint64_t i = 0; i < elements; ++i) clock.sleepMs(0);
    }
    reportPerElement(state);
}
BENCHMARK(BM_ExecutionLoop_reference)
    ->Name("BM_ExecutionLoop/reference")
    ->Unit(benchmark::kMicrosecond);

constexpr int kLoopIterations = 50000;

// A loop of plain elements on an empty page, so that the execution loop takes
// a save point before each of them; the reference runs it after saveoff.
std::string savePointLoopScript() {
    return "*define\ngame\n*start\nmov %0,0\n*loop\nadd %0,1\nif %0<" +
           std::to_string(kLoopIterations) + " goto *loop\nend\n";
}

void runSavePointLoop(benchmark::State& state, bool saving) {
    BenchHost host;
    host.clock_.yielding = false;
    velkan::Engine engine(host);
    engine.persist.saveEnabled = saving;
    setScript(engine, savePointLoopScript());
    for (auto _ : state) {
        runToEnd(engine);
        benchmark::DoNotOptimize(engine.vars.numeric[0]);
    }
}

void BM_SavePointLoop(benchmark::State& state) {
    runSavePointLoop(state, true);
}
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
    static const std::string text = [] {
        std::string body;
        const std::string line = "mov %1,12345:add %1,%0 ; a line between the labels\n";
        for (int i = 0; i < kLabels; ++i) {
            body += "*label_" + std::to_string(i) + "\n";
            for (int j = 0; j < 19; ++j) body += line;
        }
        return body;
    }();
    return text;
}

const std::vector<std::string>& labelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kLabels; ++i) all.push_back("Label_" + std::to_string(i));
        return all;
    }();
    return names;
}

void BM_LabelIndexAndJumps(benchmark::State& state) {
    BenchHost host;
    velkan::Engine engine(host);
    engine.script.text = largeScript();
    engine.script.scriptLength = int32_t(engine.script.text.size());
    for (auto _ : state) {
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
            labels += *at == '*';
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            at = lineEnd ? lineEnd + 1 : end;
        }
        benchmark::DoNotOptimize(labels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LabelIndexAndJumps_reference)
    ->Name("BM_LabelIndexAndJumps/reference")
    ->Unit(benchmark::kMillisecond);

}  // namespace
