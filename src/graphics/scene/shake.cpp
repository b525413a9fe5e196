#include "graphics/scene/shake.h"

#include <algorithm>
#include <cstring>

#include "engine/random.h"
#include "engine/readers.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr uint32_t kQuakeStepMs = 100;
constexpr int kQuakeOffsets = 7;  // offsets -3a .. 3a
constexpr int kFramesPerSwingGroup = 4;
constexpr int kSwingGroups = 4;  // rising, falling back, then the same on the other side

struct SwingAxis {
    int peakPerAmplitude;  // the first cycle's peak is this times the amplitude
    bool horizontal;
};
constexpr SwingAxis kHorizontalSwing{16, true};
constexpr SwingAxis kVerticalSwing{12, false};

Rect wholeScreen(const Engine& engine) {
    return Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
}

void fillBlack(Picture& picture, Rect area) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, picture.width);
    area.bottom = std::min(area.bottom, picture.height);
    for (int y = area.top; y < area.bottom; ++y) {
        std::memset(picture.row(y) + area.left * kBytesPerPixel, 0,
                    size_t(std::max(area.width(), 0)) * kBytesPerPixel);
    }
}

// frontBuffer with its top-left corner at (dx, dy) on the window, the strips
// it leaves uncovered black; `extraBlack` is blackened after it.
void showShifted(Engine& engine, int64_t shiftX, int64_t shiftY, Rect extraBlack = {}) {
    ScreenState& screen = engine.screen;
    const int width = screen.screenWidth;
    const int height = screen.screenHeight;
    // Beyond the screen's size every shift shows the same black window.
    const int dx = int(std::clamp<int64_t>(shiftX, -width, width));
    const int dy = int(std::clamp<int64_t>(shiftY, -height, height));
    Picture& window = screen.windowSurface;
    const int left = std::clamp(dx, 0, width);
    const int right = std::clamp(width + dx, 0, width);
    for (int y = 0; y < height; ++y) {
        const int from = y - dy;
        if (from < 0 || from >= height || left >= right) {
            std::memset(window.row(y), 0, size_t(width) * kBytesPerPixel);
            continue;
        }
        uint8_t* row = window.row(y);
        std::memset(row, 0, size_t(left) * kBytesPerPixel);
        std::memcpy(row + left * kBytesPerPixel,
                    screen.frontBuffer.row(from) + (left - dx) * kBytesPerPixel,
                    size_t(right - left) * kBytesPerPixel);
        std::memset(row + right * kBytesPerPixel, 0, size_t(width - right) * kBytesPerPixel);
    }
    fillBlack(window, extraBlack);
    engine.host.present(window, wholeScreen(engine));
}

struct ShakeArguments {
    int32_t amplitude;
    int32_t duration;
};

ShakeArguments readShakeArguments(Engine& engine) {
    int32_t amplitude = readNumber(engine);
    return {amplitude, readNumberAfterComma(engine)};
}

int64_t randomOffset(Engine& engine, int32_t amplitude) {
    return int64_t(amplitude) * (nextRandom(engine) % kQuakeOffsets - kQuakeOffsets / 2);
}

// Frame `frame` of a cycle: 0, i, 2i, 3i, then p, p - i, p - 2i, p - 3i,
// then the same on the negative side.
int64_t swingOffset(int frame, int64_t peak, int64_t increment) {
    const int group = frame / kFramesPerSwingGroup;
    const int step = frame % kFramesPerSwingGroup;
    const int64_t bases[kSwingGroups] = {0, peak, 0, -peak};
    const int directions[kSwingGroups] = {1, -1, -1, 1};
    return bases[group] + directions[group] * step * increment;
}

// The negative side's frames also blacken the row or column just inside
// the far edge of the shifted picture.
void showSwingFrame(Engine& engine, const SwingAxis& axis, int64_t offset, bool negativeSide) {
    const int width = engine.screen.screenWidth;
    const int height = engine.screen.screenHeight;
    Rect edge{};
    if (negativeSide) {
        const int inside = int(std::max<int64_t>(offset, -(axis.horizontal ? width : height)));
        edge = axis.horizontal ? Rect{width + inside - 1, 0, width, height}
                               : Rect{0, height + inside - 1, width, height};
    }
    showShifted(engine, axis.horizontal ? offset : 0, axis.horizontal ? 0 : offset, edge);
}

// The peak shrinks by the first cycle's share after each cycle, so the
// last one swings by the axis's base amount.
void swing(Engine& engine, const SwingAxis& axis) {
    const auto [cycles, duration] = readShakeArguments(engine);
    constexpr int kFramesPerCycle = kFramesPerSwingGroup * kSwingGroups;
    for (int32_t cycle = 0; cycle < cycles; ++cycle) {
        const uint32_t stepMs = uint32_t(duration / (int64_t(kFramesPerCycle) * cycles));
        const int64_t peak = int64_t(axis.peakPerAmplitude) * (cycles - cycle);
        const int64_t increment = peak / kFramesPerSwingGroup;
        for (int frame = 0; frame < kFramesPerCycle; ++frame) {
            const uint32_t start = stepStart(engine);
            showSwingFrame(engine, axis, swingOffset(frame, peak, increment),
                           frame >= kFramesPerCycle / 2);
            sleepUntil(engine, start, stepMs);
        }
    }
    showOnWindow(engine, wholeScreen(engine));
}

}  // namespace

void commandQuake(Engine& engine) {
    const auto [amplitude, duration] = readShakeArguments(engine);
    for (int32_t step = 0; step < duration / int32_t(kQuakeStepMs); ++step) {
        const uint32_t start = stepStart(engine);
        const int64_t dx = randomOffset(engine, amplitude);
        const int64_t dy = randomOffset(engine, amplitude);
        showShifted(engine, dx, dy);
        sleepUntil(engine, start, kQuakeStepMs);
    }
    showOnWindow(engine, wholeScreen(engine));
}

void commandQuakex(Engine& engine) {
    swing(engine, kHorizontalSwing);
}

void commandQuakey(Engine& engine) {
    swing(engine, kVerticalSwing);
}

}  // namespace velkan
