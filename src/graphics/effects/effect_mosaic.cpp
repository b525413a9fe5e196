#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/effects/effect_kinds.h"
#include "graphics/effects/effect_state.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/pixels/isa_clones.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr std::array<int, 6> kBlockSizes{5, 10, 20, 40, 80, 160};  // growing: mosaic out
constexpr int kMosaicSteps = 10;

// A block's colour over five pixels and the first byte of a sixth: one
// store covers five pixels of a run.
constexpr int kRunPixels = 5;
using Run = uint8_t __attribute__((vector_size(16)));
using Quads = uint32_t __attribute__((vector_size(16)));

// The pixel's colour is read with the byte after it, straight into a
// register: a vector put together in memory would wait for its bytes there.
Run repeatedColour(const uint8_t* pixel) {
    uint32_t bytes;
    std::memcpy(&bytes, pixel, sizeof bytes);
    const Run colour = Run(Quads{bytes, bytes, bytes, bytes});
    return __builtin_shufflevector(colour, colour, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0);
}

// One row of a band: every pixel in the colour of its block's first one in
// `colours`, which is never the row's last. Each store spills into the
// pixel after it, which is written later; the row's last pixel takes its
// three bytes alone.
template <Isa>
void fillBlockRow(uint8_t* row, const uint8_t* colours, int width, int size) {
    if (width <= 0) return;
    const int last = width - 1;
    for (int left = 0; left < last; left += size) {
        const Run colour = repeatedColour(colours + left * kBytesPerPixel);
        const int right = std::min(last, left + size);
        int x = left;
        for (; x + kRunPixels <= right; x += kRunPixels) {
            std::memcpy(row + x * kBytesPerPixel, &colour, sizeof colour);
        }
        for (; x < right; ++x) std::memcpy(row + x * kBytesPerPixel, &colour, kBytesPerPixel + 1);
    }
    std::memcpy(row + last * kBytesPerPixel, colours + (last - last % size) * kBytesPerPixel,
                kBytesPerPixel);
}

void fillBandRow(uint8_t* row, const uint8_t* colours, int width, int size) {
    onActivePath(
        [&](auto path) { fillBlockRow<decltype(path)::value>(row, colours, width, size); });
}

// Fills `rows` of `to` with square blocks anchored at the screen's
// bottom-left corner, each in the colour of `from` at its own bottom-left
// pixel. Each band of blocks is worked out on its lowest row among `rows`,
// then copied up: memory order.
void fillBlocks(const Engine& engine, const Picture& from, Picture& to, int size,
                const Rect& rows) {
    const int width = engine.screen.screenWidth;
    const int last = engine.screen.screenHeight - 1;
    const size_t rowBytes = size_t(width) * kBytesPerPixel;
    for (int end = rows.bottom; end > rows.top;) {
        const int lowest = end - 1;
        const int bottom = last - (last - lowest) / size * size;
        const int top = std::max(rows.top, bottom - size + 1);
        uint8_t* first = to.row(lowest);
        fillBandRow(first, from.row(bottom), width, size);
        for (int y = lowest - 1; y >= top; --y) std::memcpy(to.row(y), first, rowBytes);
        end = top;
    }
}

}  // namespace

// The blocks are drawn straight onto the window surface: nothing reads
// frontBuffer while they show, so it takes only the blocks that stay.
void runMosaic(Engine& engine, int32_t kind, int32_t durationMs) {
    ScreenState& screen = engine.screen;
    const Rect whole{0, 0, screen.screenWidth, screen.screenHeight};
    const bool out = kind == kEffectMosaicOut;
    if (out) copyArea(screen.frontBuffer, screen.workBuffer, whole);
    const Picture& from = out ? screen.workBuffer : screen.sceneBuffer;
    for (size_t i = 0; i < kBlockSizes.size(); ++i) {
        uint32_t start = stepStart(engine);
        int size = out ? kBlockSizes[i] : kBlockSizes[kBlockSizes.size() - 1 - i];
        drawFrameOnWindow(engine, whole, [&](const Rect& band) {
            fillBlocks(engine, from, screen.windowSurface, size, band);
        });
        finishStep(engine, start, durationMs / kMosaicSteps);
    }
    if (!out) return;
    copyArea(screen.windowSurface, screen.frontBuffer, whole);
    engine.host.clock().sleepMs(engine.effects.effectBlankMs);
    markDirty(engine, 0, 0, screen.screenWidth - 1, screen.screenHeight - 1);
}

}  // namespace velkan
