/*
 * Reveals the new scene in an order set by a mask picture. The mask is tiled over workBuffer, then
 * a loop raises a level; each frame tests the area's mask bytes against it, writes frontBuffer
 * from sceneBuffer and shows the area on the window. The wipe also uses workBuffer as its record
 * of finished pixels, while the soft fade keeps separate flags and a copy of the old picture. The
 * level moves by what finishFrame returns, so the tests compare ranges and do not expect every
 * level to occur.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "graphics/blend_table.h"
#include "graphics/composition.h"
#include "graphics/draw_picture.h"
#include "graphics/effect_kinds.h"
#include "graphics/effect_state.h"
#include "graphics/effect_steps.h"
#include "graphics/picture_loader.h"

namespace velkan {
namespace {

constexpr int64_t kWipeLevels = 256;
constexpr int64_t kSoftMaskLevels = 512;  // a pixel fades over 255 levels from its mask value
// Lies above kLastWipeLevel, so a marked pixel fails every later level test. A pixel whose mask
// value is 255 from the start is likewise not copied by the wipe loop.
constexpr int32_t kDoneMask = kMaxChannel;
constexpr int32_t kLastWipeLevel = 254;

// The mask picture's first cell tiled over workBuffer; a pixel's mask value
// is its blue byte there. A mask without an image (errors silenced) tiles
// nothing over black: everything changes at the first level.
void tileMask(Engine& engine, std::string_view specification) {
    Picture& work = engine.screen.workBuffer;
    std::fill(work.bits.begin(), work.bits.end(), 0);
    Picture mask;
    loadPicture(engine, mask, specification);
    // A picture 200 wide with 2 cells gives 100, or 50 with kTransAlphaMask. The max avoids
    // dividing by a cell count of 0.
    int cellWidth = mask.width / std::max(mask.cellCount, 1);
    if (mask.transMode == kTransAlphaMask) cellWidth /= 2;
    const int height = mask.height;
    // The size tests also protect the loops below, which would not advance with a step of 0.
    if (!mask.hasImage() || cellWidth <= 0 || height <= 0) return;
    // Copied, not keyed or blended: only the first cell's pixels count.
    mask.transMode = kTransOpaque;
    mask.alphaLevel = kNoAlphaLevel;
    mask.cell = 0;
    for (int y = 0; y < work.height; y += height) {
        for (int x = 0; x < work.width; x += cellWidth) {
            // ClipRect is inclusive, hence the - 1. Tiles may overhang the right and bottom edges,
            // since drawPicture stays inside the destination.
            drawPicture(engine, mask, work, ClipRect{x, y, x + cellWidth - 1, y + height - 1}, x,
                        y);
        }
    }
}

// Returns a reference so that wipeFrame can overwrite the value in place.
uint8_t& maskValue(Picture& work, int x, int y) {
    return work.row(y)[x * kBytesPerPixel];
}

void copyPixel(const Picture& from, Picture& to, int x, int y) {
    std::memcpy(to.row(y) + x * kBytesPerPixel, from.row(y) + x * kBytesPerPixel, kBytesPerPixel);
}

void wipeFrame(Engine& engine, const Rect& area, int64_t level) {
    ScreenState& screen = engine.screen;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            uint8_t& mask = maskValue(screen.workBuffer, x, y);
            if (mask > level) continue;
            copyPixel(screen.sceneBuffer, screen.frontBuffer, x, y);
            mask = kDoneMask;  // copied once
        }
    }
}

// Kind 15: each pixel changes at once when the level reaches its mask value.
void runMaskWipe(Engine& engine, int32_t durationMs, const Rect& area) {
    // For 1000 ms the share is 3, and 10 elapsed ms count as 3 levels. Below 256 ms the share is
    // 0, and levelMs is held at 1 to avoid dividing by zero.
    const int64_t share = durationMs / kWipeLevels;
    const int64_t levelMs = std::max<int64_t>(1, share);
    for (int64_t level = 1; level <= kLastWipeLevel;) {
        uint32_t start = stepStart(engine);
        wipeFrame(engine, area, level);
        showOnWindow(engine, area);
        level +=
            finishFrame(engine, start, share, [&](int64_t elapsed) { return elapsed / levelMs; });
    }
}

// Holds references only, so the picture and the flags must outlive the frames.
struct SoftMaskFrame {
    const Picture& old;
    std::vector<uint8_t>& done;  // one flag per screen pixel
};

// Blends from the saved old picture and not from frontBuffer, where the blend of one frame would
// feed into the next.
void softMaskFrame(Engine& engine, const Rect& area, SoftMaskFrame& frame, int64_t level) {
    ScreenState& screen = engine.screen;
    const int width = screen.screenWidth;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* old = frame.old.row(y);
        const uint8_t* fresh = screen.sceneBuffer.row(y);
        uint8_t* front = screen.frontBuffer.row(y);
        const uint8_t* mask = screen.workBuffer.row(y);
        uint8_t* done = frame.done.data() + size_t(y) * size_t(width);
        for (int x = area.left; x < area.right; ++x) {
            if (done[x]) continue;
            // With mask value 100, level 100 gives 0 and leaves the pixel old, level 101 gives the
            // weight 1, and level 355 gives 255, which copies the new pixel and sets its flag.
            int64_t delta = level - mask[x * kBytesPerPixel];
            if (delta <= 0) continue;
            const int at = x * kBytesPerPixel;
            if (delta > kLastWipeLevel) {
                std::memcpy(front + at, fresh + at, kBytesPerPixel);
                done[x] = 1;
                continue;
            }
            for (int c = 0; c < kBytesPerPixel; ++c) {
                front[at + c] = blendOver(fresh[at + c], old[at + c], uint8_t(delta));
            }
        }
    }
}

// Kind 18: a pixel with mask value m fades from level m to m + 255.
void runSoftMask(Engine& engine, int32_t durationMs, const Rect& area) {
    ScreenState& screen = engine.screen;
    Picture old;
    createImage(old, screen.screenWidth, screen.screenHeight);
    // Must happen before the first frame, which overwrites frontBuffer. Only the area is copied
    // because the frames read nothing outside it.
    copyArea(screen.frontBuffer, old, area);
    std::vector<uint8_t> done(size_t(screen.screenWidth) * size_t(screen.screenHeight), 0);
    SoftMaskFrame frame{old, done};
    const int64_t share = durationMs / kSoftMaskLevels;
    const int64_t levelMs = std::max<int64_t>(1, share);
    for (int64_t level = 1; level < kSoftMaskLevels;) {
        uint32_t start = stepStart(engine);
        softMaskFrame(engine, area, frame, level);
        showOnWindow(engine, area);
        level +=
            finishFrame(engine, start, share, [&](int64_t elapsed) { return elapsed / levelMs; });
    }
}

}  // namespace

void runMaskEffect(Engine& engine, int32_t kind, int32_t durationMs, std::string_view mask,
                   const Rect& area) {
    // Comes before the empty test, so workBuffer is overwritten even when no frame is drawn.
    tileMask(engine, mask);
    if (area.empty()) return;
    if (kind == kEffectMaskWipe) {
        runMaskWipe(engine, durationMs, area);
    } else {
        runSoftMask(engine, durationMs, area);
    }
}

}  // namespace velkan
