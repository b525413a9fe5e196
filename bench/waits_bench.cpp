// How fast headless time passes through waits: the counter virtual_x_real is
// virtual seconds per real second (shown as a rate, "k/s" a thousand times
// real time), through a plain `wait` and through a click
// wait with an animated cursor and ten animated sprites, ended by automatic
// clicking. Their goals are in goals.h.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/scene/screen.h"
#include "graphics/sprites/sprites.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"
#include "text/text_window.h"
#include "waits/click_wait.h"
#include "waits/timed_wait.h"

namespace {

using namespace velkan;

constexpr uint32_t kPlainWaitMs = 600000;
constexpr uint32_t kAnimatedWaitMs = 60000;
constexpr int kAnimatedSprites = 10;
constexpr int kSpriteCell = 32;
constexpr int32_t kFirstSpriteInterval = 50;  // each next sprite 7 ms slower
constexpr int kCursorCellWidth = 22;
constexpr int32_t kCursorInterval = 160;

// Nobody plays, so the run must not stop for idling; the first second of a
// click wait writes the persistent files into the game directory.
struct WaitingGame {
    std::string dir = makeDir();
    HeadlessHost host{neverIdle()};
    Engine engine{host, dir};
    ~WaitingGame() { std::filesystem::remove_all(dir); }

    static HeadlessOptions neverIdle() {
        HeadlessOptions options;
        options.idleMs = UINT64_MAX;
        return options;
    }
    static std::string makeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velkan-bench-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }
};

void animate(Picture& picture, int cellWidth, int height, int32_t interval, int32_t loop) {
    createImage(picture, 3 * cellWidth, height);
    picture.cellCount = 3;
    picture.cellInterval = interval;
    picture.animLoop = loop;
}

void countVirtualTime(benchmark::State& state, uint32_t ms) {
    state.counters["virtual_x_real"] =
        benchmark::Counter(double(state.iterations()) * ms / 1000, benchmark::Counter::kIsRate);
}

void BM_PlainWait(benchmark::State& state) {
    WaitingGame game;
    for (auto _ : state) timedWait(game.engine, kPlainWaitMs, false);
    countVirtualTime(state, kPlainWaitMs);
}
BENCHMARK(BM_PlainWait)
    ->Name("BM_HeadlessWait/wait600000")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_AnimatedClickWait(benchmark::State& state) {
    WaitingGame game;
    Engine& engine = game.engine;
    createScreenSurfaces(engine);
    resetTextWindow(engine);
    for (int n = 0; n < kAnimatedSprites; ++n) {
        Sprite& sprite = engine.sprites.spriteTable[size_t(n)];
        animate(sprite.picture, kSpriteCell, kSpriteCell, kFirstSpriteInterval + 7 * n,
                kLoopRepeat);
        sprite.name = "bench";
        sprite.visible = 1;
        sprite.x = n * (kSpriteCell + 8);
        noteSpritePicture(engine, sprite);
    }
    animate(engine.waits.cursorPictures[0], kCursorCellWidth, kCursorCellWidth, kCursorInterval,
            kLoopBackAndForth);
    engine.waits.cursorX = engine.waits.cursorY = 200;
    engine.input.autoClick = true;
    engine.waits.autoClickTime = int32_t(kAnimatedWaitMs);
    for (auto _ : state) {
        engine.waits.clickWaitKind = ClickWaitKind::Click;
        waitForClick(engine);
    }
    countVirtualTime(state, kAnimatedWaitMs);
}
BENCHMARK(BM_AnimatedClickWait)
    ->Name("BM_HeadlessWait/clickwait_cursor_and_10_sprites")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
