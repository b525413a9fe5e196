#include <algorithm>

#include "engine/engine.h"
#include "graphics/effects/effect_kinds.h"
#include "graphics/effects/effect_pixel_rows.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/scene/composition.h"

namespace velkan {
namespace {

constexpr int64_t kFadeLevels = 256;

// Renews every second byte of each row of the window, alternating halves:
// half the work per frame. Screen rows have an even stride, so the parity
// counted from the row start is the one counted over the buffer.
void blendFrame(Engine& engine, const Rect& area, int parity, uint8_t level) {
    ScreenState& screen = engine.screen;
    const int offset = area.left * kBytesPerPixel;
    const int bytes = area.width() * kBytesPerPixel;
    for (int y = area.top; y < area.bottom; ++y) {
        blendAlternateBytes(screen.windowSurface.row(y) + offset,
                            screen.frontBuffer.row(y) + offset, screen.sceneBuffer.row(y) + offset,
                            bytes, parity, level);
    }
}

}  // namespace

// The frames are blended on the window surface itself, which stands for
// the scratch picture that would be copied there: it starts as the old
// picture. A duration of 0 or less has no level steps: the final copy alone
// shows the new picture at once.
void runCrossFade(Engine& engine, int32_t durationMs, const Rect& area) {
    if (durationMs <= 0 || area.empty()) return;
    ScreenState& screen = engine.screen;
    copyArea(screen.frontBuffer, screen.windowSurface, area);
    int64_t level = 1;
    int parity = 0;
    for (;;) {
        uint32_t start = stepStart(engine);
        parity ^= 1;
        blendFrame(engine, area, parity, uint8_t(level));
        showPictureOnWindow(engine, screen.windowSurface, area);
        if (level == kMaxChannel) return;
        int64_t step = finishFrame(engine, start, durationMs / kFadeLevels, [&](int64_t elapsed) {
            return elapsed * kFadeLevels / durationMs;
        });
        level = std::min<int64_t>(kMaxChannel, level + step);
    }
}

}  // namespace velkan
