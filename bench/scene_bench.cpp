// composeScene of a whole 800 x 600 screen, the frames of the pixel-memory
// effects and one present of the screen (on every processor path), each against memcpy of one
// screen per frame. An effect benchmark runs whole effects on a virtual clock, so every frame
// advances the level by one; every frame is shown through a present that converts its pixels as the
// desktop does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "isa_paths.h"
#include "presenting_host.h"
#include "program/engine.h"
#include "scene_pictures.h"
#include "screen_copies.h"

namespace {

using namespace velkan;

constexpr int kWidth = bench::kSceneWidth;
constexpr int kHeight = bench::kSceneHeight;

HeadlessOptions neverIdle() {
    HeadlessOptions options;
    options.idleMs = std::numeric_limits<uint64_t>::max();
    return options;
}

struct Screen {
    // One directory a process: benchmarks run side by side must not share the mask.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velkan-scene-bench-" + std::to_string(getpid()));
    bench::PresentingHost host{neverIdle()};
    Engine engine{host, dir.string()};

    Screen() {
        bench::setUpStandingScene(engine);
        resetEffectTable(engine);
        engine.effects.effectBlankMs = 0;
        bench::fillPattern(engine.screen.frontBuffer, 2);
        composeScene(engine);
        writeMask();
    }
    ~Screen() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // A 64 x 64 radial mask in the game directory, where effects load it.
    void writeMask() {
        std::filesystem::create_directories(dir);
        Picture mask;
        createImage(mask, 64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The squared distance from the centre over 8: 0 at (32, 32), 128 at (0, 32) and
                // 256 at (0, 0). The limit of 255 matters there, since memset keeps only the low
                // byte and 256 would become 0.
                int d = ((x - 32) * (x - 32) + (y - 32) * (y - 32)) / 8;
                std::memset(mask.row(y) + x * kBytesPerPixel, std::min(d, 255), kBytesPerPixel);
            }
        }
        // A 24-bit BMP: 14 bytes of file header, 40 of info header, then the pixels. A row of 64
        // pixels takes 192 bytes, already the multiple of 4 that the format asks for, so the rows
        // need no padding. The stream closes when writeMask returns, before any effect can load
        // the file.
        std::ofstream out(dir / "mask.bmp", std::ios::binary);
        uint32_t pixels = uint32_t(mask.bits.size());
        // The bytes not set below stay zero, which in this format means no compression and no
        // palette.
        uint8_t header[54] = {'B', 'M'};
        // Copies the value in the machine's byte order, which must be little-endian to suit the
        // format.
        auto put32 = [&](int at, uint32_t v) { std::memcpy(header + at, &v, 4); };
        put32(2, 54 + pixels);
        put32(10, 54);
        put32(14, 40);
        put32(18, 64);
        put32(22, 64);
        header[26] = 1;
        header[28] = 24;
        put32(34, pixels);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(reinterpret_cast<const char*>(mask.bits.data()), std::streamsize(pixels));
    }
};

// Built on the first call, which each benchmark makes before its timed loop. Later callers share
// the same engine, with the buffers as the benchmark before left them.
Screen& screen() {
    static Screen s;
    return s;
}

void BM_ComposeScene(benchmark::State& state) {
    Engine& engine = screen().engine;
    for (auto _ : state) {
        composeScene(engine);
        benchmark::DoNotOptimize(engine.screen.sceneBuffer.bits.data());
    }
}
BENCHMARK(BM_ComposeScene)->Name("BM_ComposeScene/background_and_standing");

using bench::copyScreens;

void BM_ScreenMemcpy(benchmark::State& state) {
    copyScreens(state, 1);
}
BENCHMARK(BM_ScreenMemcpy)->Name("BM_ComposeScene/background_and_standing/reference");

void BM_Present(benchmark::State& state) {
    Screen& s = screen();
    const Rect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        s.host.present(s.engine.screen.frontBuffer, whole);
        benchmark::DoNotOptimize(s.host.image());
        benchmark::ClobberMemory();
    }
}
const int kPresentRegistered =
    (bench::registerOnEachPath("BM_Present/screen", BM_Present, BM_ScreenMemcpy), 0);

// One kind's whole effect and its frames.
struct EffectBench {
    const char* name;
    Effect effect;
    int frames;
};

// The last number is the count of screens the reference copies, so it has to follow any change to
// the effect beside it: 256 goes with 255 frames in the cross fade, 512 with 511 in the soft mask.
// Otherwise the ratio no longer compares frame with frame.
const EffectBench kEffects[] = {
    {"cross_fade", {kEffectCrossFade, 256, {}}, 255},
    {"mask_wipe", {kEffectMaskWipe, 256, "mask.bmp"}, 254},
    {"mosaic_in", {kEffectMosaicIn, 60, {}}, 6},
    {"soft_mask", {kEffectSoftMask, 512, "mask.bmp"}, 511},
};

void BM_Effect(benchmark::State& state, const EffectBench& bench) {
    Engine& engine = screen().engine;
    for (auto _ : state) {
        runEffect(engine, bench.effect, std::nullopt);
        benchmark::DoNotOptimize(engine.screen.frontBuffer.bits.data());
    }
}

void BM_EffectReference(benchmark::State& state, const EffectBench& bench) {
    copyScreens(state, bench.frames);
}

int registerEffects() {
    for (const EffectBench& bench : kEffects) {
        bench::registerOnEachPath(
            std::string("BM_EffectFrames/") + bench.name,
            [&bench](benchmark::State& state) { BM_Effect(state, bench); },
            [&bench](benchmark::State& state) { BM_EffectReference(state, bench); },
            benchmark::kMillisecond);
    }
    return 0;
}
const int kRegistered = registerEffects();

}  // namespace
