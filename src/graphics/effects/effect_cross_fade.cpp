#include <algorithm>
#include <vector>

#include "graphics/effects/effect_kinds.h"
#include "graphics/effects/effect_pixel_rows.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int64_t kFadeLevels = 256;

// The old and the new picture's bytes of the area, paired for each parity
// (see pairAlternateBytes): a frame reads one parity's pairs, half of what
// the two pictures hold.
class AlternatePairs {
public:
    AlternatePairs(const ScreenState& screen, const Rect& area)
        : offset_(area.left * kBytesPerPixel),
          bytes_(area.width() * kBytesPerPixel),
          bottom_(area.bottom),
          stride_(size_t(pairedBytes(bytes_))),
          rows_(size_t(area.height())),
          pairs_(2 * stride_ * rows_) {
        for (int parity : {0, 1}) {
            for (int y = area.top; y < area.bottom; ++y) {
                pairAlternateBytes(row(parity, y), screen.frontBuffer.row(y) + offset_,
                                   screen.sceneBuffer.row(y) + offset_, bytes_, parity);
            }
        }
    }

    // Renews every second byte of each row of `rows` (a band of the area)
    // of the window, alternating halves: half the work per frame. Screen rows have an even stride,
    // so the parity counted from the row start is the one counted over the buffer.
    void blendFrame(Picture& window, const Rect& rows, int parity, uint8_t level) {
        forEachRowInMemoryOrder(rows, [&](int y) {
            blendAlternateBytes(window.row(y) + offset_, row(parity, y), bytes_, parity, level);
        });
    }

private:
    // Bottom-up, as the screen pictures lie.
    uint8_t* row(int parity, int y) {
        return pairs_.data() + (size_t(parity) * rows_ + size_t(bottom_ - 1 - y)) * stride_;
    }

    int offset_;
    int bytes_;
    int bottom_;
    size_t stride_;
    size_t rows_;
    std::vector<uint8_t> pairs_;
};

}  // namespace

// The frames are blended on the window surface itself, which stands for
// the scratch picture that would be copied there: it starts as the old
// picture. A duration of 0 or less has no level steps: the final copy alone
// shows the new picture at once.
void runCrossFade(Engine& engine, int32_t durationMs, const Rect& area) {
    if (durationMs <= 0 || area.empty()) return;
    ScreenState& screen = engine.screen;
    copyArea(screen.frontBuffer, screen.windowSurface, area);
    AlternatePairs pairs(screen, area);
    int64_t level = 1;
    int parity = 0;
    for (;;) {
        uint32_t start = stepStart(engine);
        parity ^= 1;
        drawFrameOnWindow(engine, area, [&](const Rect& band) {
            pairs.blendFrame(screen.windowSurface, band, parity, uint8_t(level));
        });
        if (level == kMaxChannel) return;
        int64_t step = finishFrame(engine, start, durationMs / kFadeLevels, [&](int64_t elapsed) {
            return elapsed * kFadeLevels / durationMs;
        });
        level = std::min<int64_t>(kMaxChannel, level + step);
    }
}

}  // namespace velkan
