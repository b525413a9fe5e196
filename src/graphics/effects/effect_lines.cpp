/*
 * Replaces the window's picture with sceneBuffer's, whole rows or columns at a time. The kind is
 * turned into a sweep, the sweep into a list of lines for every step, and the steps are then
 * copied, shown and timed one after another. Lines pile up on windowSurface, so whatever it held
 * before stays visible until a line covers it.
 */
#include <cstring>
#include <vector>

#include "graphics/effects/effect_kinds.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int kBandLines = 16;  // kinds 2 to 5: one line of each band per step
// Kinds 6 to 9: 24 lines a step, spread 23 apart behind a front that runs
// past the far edge by the band's width, as on a 640 x 480 screen.
constexpr int kWipeLinesPerStep = 24;
constexpr int kWipeLineSpacing = 23;
// At the default size the reach exceeds the screen by 530, just over the 23 * 23 = 529 lines by
// which a step's last line trails its front.
constexpr int kWipeWidthReach = 1170;
constexpr int kWipeHeightReach = 1010;
constexpr int kWipeColumnSteps = 48;
constexpr int kWipeRowSteps = 42;

enum class Axis { Columns, Rows };

struct LineSweep {
    Axis axis;
    bool forward;  // left or top first
    bool wipe;     // kinds 6 to 9, else interleaved bands
};

LineSweep sweepOf(int32_t kind) {
    switch (kind) {
        case 2:
            return {Axis::Columns, true, false};
        case 3:
            return {Axis::Columns, false, false};
        case 4:
            return {Axis::Rows, true, false};
        case 5:
            return {Axis::Rows, false, false};
        case 6:
            return {Axis::Columns, true, true};
        case 7:
            return {Axis::Columns, false, true};
        case 8:
            return {Axis::Rows, true, true};
        // Kind 9, and also any number not listed above.
        default:
            return {Axis::Rows, false, true};
    }
}

// The bounds checks are needed because wipe steps hold negative lines and lines past the far edge,
// which would address memory outside the row or picture.
void copyLine(Engine& engine, Axis axis, int line, const Rect& area) {
    const Picture& scene = engine.screen.sceneBuffer;
    Picture& window = engine.screen.windowSurface;
    if (axis == Axis::Rows) {
        if (line < area.top || line >= area.bottom) return;
        copyArea(scene, window, Rect{area.left, line, area.right, line + 1});
        return;
    }
    if (line < area.left || line >= area.right) return;
    for (int y = area.top; y < area.bottom; ++y) {
        std::memcpy(window.row(y) + line * kBytesPerPixel, scene.row(y) + line * kBytesPerPixel,
                    kBytesPerPixel);
    }
}

// The lines of each step, in screen coordinates; lines outside the area are
// left out when drawn.
std::vector<std::vector<int>> bandSteps(const LineSweep& sweep, const Rect& area) {
    int first = sweep.axis == Axis::Columns ? area.left : area.top;
    int end = sweep.axis == Axis::Columns ? area.right : area.bottom;
    std::vector<std::vector<int>> steps(kBandLines);
    for (int k = 0; k < kBandLines; ++k) {
        // Backward sweeps fill the list from its end: offset 15 goes into step 0, so lines first +
        // 15, first + 31 and so on are drawn first.
        auto& lines = steps[sweep.forward ? k : kBandLines - 1 - k];
        for (int line = first + k; line < end; line += kBandLines) lines.push_back(line);
    }
    return steps;
}

std::vector<std::vector<int>> wipeSteps(const Engine& engine, const LineSweep& sweep) {
    bool columns = sweep.axis == Axis::Columns;
    int extent = columns ? engine.screen.screenWidth : engine.screen.screenHeight;
    int reach = columns ? extent * kWipeWidthReach / kDefaultScreenWidth - 1
                        : extent * kWipeHeightReach / kDefaultScreenHeight - 1;
    std::vector<std::vector<int>> steps;
    for (int o = 0; o <= reach; o += kWipeLinesPerStep) {
        int front = sweep.forward ? o : reach - o;
        auto& lines = steps.emplace_back();
        for (int j = 0; j < kWipeLinesPerStep; ++j) lines.push_back(front - kWipeLineSpacing * j);
    }
    return steps;
}

int64_t stepTime(const Engine& engine, const LineSweep& sweep, int32_t durationMs) {
    if (!sweep.wipe) return durationMs / kBandLines;
    if (sweep.axis == Axis::Columns) {
        // Widened before multiplying so the product cannot overflow 32 bits. At the default width,
        // 960 ms gives 20 ms a step.
        return int64_t(engine.screen.screenWidth) * durationMs / kDefaultScreenWidth /
               kWipeColumnSteps;
    }
    return int64_t(engine.screen.screenHeight) * durationMs / kDefaultScreenHeight / kWipeRowSteps;
}

}  // namespace

void runLineEffect(Engine& engine, int32_t kind, int32_t durationMs, const Rect& area) {
    LineSweep sweep = sweepOf(kind);
    int64_t stepMs = stepTime(engine, sweep, durationMs);
    auto steps = sweep.wipe ? wipeSteps(engine, sweep) : bandSteps(sweep, area);
    // A step whose lines all miss the area is still shown and timed, which keeps the pace even.
    for (const auto& lines : steps) {
        uint32_t start = stepStart(engine);
        for (int line : lines) copyLine(engine, sweep.axis, line, area);
        showPictureOnWindow(engine, engine.screen.windowSurface, area);
        finishStep(engine, start, stepMs);
    }
}

}  // namespace velkan
