/*
 * Slides the new picture in from one edge of the screen while the old one is pushed out at the
 * opposite edge. Each step shifts windowSurface by one strip, copies the next strip of sceneBuffer
 * into the uncovered edge, presents the whole screen and waits out the step. The shift has to come
 * before the strip is drawn, or the strip would be moved along with the old image.
 */
#include <cstring>

#include "graphics/effects/effect_kinds.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int kColumnStrip = 8;  // kinds 11 and 12
constexpr int kRowStrip = 6;     // kinds 13 and 14
constexpr int kSlideSteps = 80;

struct Slide {
    // True when the image moves sideways and the strips are columns; false when it moves up or
    // down in strips of rows.
    bool columns;
    bool towardEnd;  // the image moves right or down; strips enter at 0
};

Slide slideOf(int32_t kind) {
    switch (kind) {
        case 11:
            return {true, true};
        case 12:
            return {true, false};
        case 13:
            return {false, true};
        // Kind 14, and any other value, moves the image up.
        default:
            return {false, false};
    }
}

// Moves the window's image `by` pixels along the slide; what is uncovered
// keeps its old pixels until the strip covers it.
void scrollWindow(Engine& engine, const Slide& slide, int by) {
    Picture& window = engine.screen.windowSurface;
    const int width = engine.screen.screenWidth;
    const int height = engine.screen.screenHeight;
    if (slide.columns) {
        size_t bytes = size_t(width - by) * kBytesPerPixel;
        for (int y = 0; y < height; ++y) {
            uint8_t* row = window.row(y);
            if (slide.towardEnd) {
                // Source and destination overlap within the same row, so this has to be memmove.
                std::memmove(row + by * kBytesPerPixel, row, bytes);
            } else {
                std::memmove(row, row + by * kBytesPerPixel, bytes);
            }
        }
        return;
    }
    size_t rowBytes = size_t(width) * kBytesPerPixel;
    if (slide.towardEnd) {
        // Goes from the bottom up so that each row is read before it is overwritten; the upward
        // slide below runs from the top for the same reason.
        for (int y = height - 1; y >= by; --y)
            std::memcpy(window.row(y), window.row(y - by), rowBytes);
    } else {
        for (int y = 0; y + by < height; ++y)
            std::memcpy(window.row(y), window.row(y + by), rowBytes);
    }
}

// The strip of sceneBuffer that starts at `source` drawn at `target`.
void drawStrip(Engine& engine, const Slide& slide, int strip, int source, int target) {
    const Picture& scene = engine.screen.sceneBuffer;
    Picture& window = engine.screen.windowSurface;
    const int width = engine.screen.screenWidth;
    if (slide.columns) {
        for (int y = 0; y < engine.screen.screenHeight; ++y) {
            std::memcpy(window.row(y) + target * kBytesPerPixel,
                        scene.row(y) + source * kBytesPerPixel, size_t(strip) * kBytesPerPixel);
        }
        return;
    }
    for (int i = 0; i < strip; ++i) {
        std::memcpy(window.row(target + i), scene.row(source + i), size_t(width) * kBytesPerPixel);
    }
}

}  // namespace

void runSlideEffect(Engine& engine, int32_t kind, int32_t durationMs) {
    Slide slide = slideOf(kind);
    const int extent = slide.columns ? engine.screen.screenWidth : engine.screen.screenHeight;
    const int strip = slide.columns ? kColumnStrip : kRowStrip;
    const int reference = slide.columns ? kDefaultScreenWidth : kDefaultScreenHeight;
    // The duration is scaled by the screen's extent against the default one, then split into
    // steps. At the default extent, 1000 ms gives 1000 / 80 = 12 ms a step, the fraction being
    // dropped.
    const int64_t stepMs = int64_t(extent) * durationMs / reference / kSlideSteps;
    const int target = slide.towardEnd ? 0 : extent - strip;
    const Rect screen{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    // Entering at 0, the strips are taken from the far end of the new picture.
    for (int i = 0; i * strip <= extent - strip; ++i) {
        uint32_t start = stepStart(engine);
        // With an extent of 640 and strips of 8, the sources run 632, 624 and so on down to 0. The
        // first strip is then pushed on 79 times by 8 and comes to rest at 632, its own place.
        int source = slide.towardEnd ? extent - strip - i * strip : i * strip;
        scrollWindow(engine, slide, strip);
        drawStrip(engine, slide, strip, source, target);
        showPictureOnWindow(engine, engine.screen.windowSurface, screen);
        finishStep(engine, start, stepMs);
    }
}

}  // namespace velkan
