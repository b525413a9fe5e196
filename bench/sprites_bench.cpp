// composeScene of a whole 800 x 600 screen with a background, the three
// standing pictures and 64 colour-keyed sprites, and the two colour filters
// over it, each against memcpy of one screen; the composition on every
// processor path.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/overlays/overlays.h"
#include "graphics/scene/composition.h"
#include "isa_paths.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"
#include "scene_pictures.h"

namespace {

using namespace velkan;

constexpr int kWidth = bench::kSceneWidth;
constexpr int kHeight = bench::kSceneHeight;
constexpr int kSprites = 64;
constexpr int kSpriteSide = 200;
constexpr int kDiscRadius = 90;
// Reads the same in RGB and BGR order.
constexpr uint8_t kMagenta[kBytesPerPixel] = {255, 0, 255};

// A 200 x 200 sprite as games draw them: an opaque disc on the key colour,
// magenta, which the pattern never makes.
void keyedSprite(Picture& picture, int seed) {
    createImage(picture, kSpriteSide, kSpriteSide);
    bench::fillPattern(picture, seed);
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            int dx = x - kSpriteSide / 2, dy = y - kSpriteSide / 2;
            // Compares squared distances, so no root is needed. The top-left pixel is 100 off the
            // centre both ways, 20000 against 8100, and so takes the key colour that the
            // transparency mode set below relies on.
            if (dx * dx + dy * dy >= kDiscRadius * kDiscRadius)
                std::memcpy(picture.row(y) + x * kBytesPerPixel, kMagenta, kBytesPerPixel);
        }
    }
    picture.transMode = kTransTopLeftKey;
}

// The host is declared before the engine that is built on it, so it is also destroyed after it.
struct SpriteScene {
    HeadlessHost host{{}};
    Engine engine{host};
    SpriteScene() {
        bench::setUpStandingScene(engine);
        for (int i = 0; i < kSprites; ++i) {
            // Fills every fourth slot, 0 to 252.
            Sprite& sprite = engine.sprites.spriteTable[size_t(i * 4)];
            keyedSprite(sprite.picture, i);
            sprite.name = "bench";
            sprite.visible = 1;
            // Eight columns and eight rows, closer together than a sprite's side, so neighbours
            // overlap. The last column starts at 630 and runs 30 pixels past the right edge; the
            // last row starts at 420 and runs 20 past the bottom.
            sprite.x = (i % 8) * 90;
            sprite.y = (i / 8) * 60;
        }
    }
};

SpriteScene& scene() {
    // Built on first use and shared by the benchmarks here, which fetch it before their timed
    // loops, so the set-up is not measured.
    static SpriteScene s;
    return s;
}

void screenBytes(benchmark::State& state) {
    // The cast comes first to keep the product in 64 bits: at 1440000 bytes a screen, 1500
    // iterations already exceed a 32-bit int.
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 3);
}

void BM_ComposeSprites(benchmark::State& state) {
    Engine& engine = scene().engine;
    for (auto _ : state) {
        composeScene(engine);
        benchmark::DoNotOptimize(engine.screen.sceneBuffer.bits.data());
        benchmark::ClobberMemory();
    }
    screenBytes(state);
}

void BM_Filters(benchmark::State& state) {
    Engine& engine = scene().engine;
    engine.overlays.negativeMode = 1;
    engine.overlays.monochromeOn = true;
    engine.overlays.monochromeColour = 0xffc080;
    const Rect screen{0, 0, kWidth, kHeight};
    // The scene is not composed again between passes.
    for (auto _ : state) {
        applyFilters(engine, screen);
        benchmark::DoNotOptimize(engine.screen.sceneBuffer.bits.data());
        benchmark::ClobberMemory();
    }
    // The engine is shared, so the filter settings must not stay on for a benchmark that runs
    // later.
    engine.overlays = OverlayState{};
    screenBytes(state);
}
BENCHMARK(BM_Filters)->Name("BM_ApplyFilters/negative_and_sepia");

void BM_ScreenMemcpy(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(kWidth) * kHeight * 3, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    screenBytes(state);
}
// The comma expression yields 0 for the constant, whose initialisation does the registering before
// main.
const int kSpritesRegistered =
    (bench::registerOnEachPath("BM_ComposeScene/sprites64", BM_ComposeSprites, BM_ScreenMemcpy), 0);
// The name must be the subject's plus "/reference", or the reporter finds no pair for the ratio.
BENCHMARK(BM_ScreenMemcpy)->Name("BM_ApplyFilters/negative_and_sepia/reference");

}  // namespace
