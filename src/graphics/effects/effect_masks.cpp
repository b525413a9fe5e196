#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "graphics/effects/effect_kinds.h"
#include "graphics/effects/effect_pixel_rows.h"
#include "graphics/effects/effect_state.h"
#include "graphics/effects/effect_steps.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int64_t kWipeLevels = 256;
constexpr int64_t kSoftMaskLevels = 512;  // a pixel fades over 255 levels from its mask value
constexpr int kLastWipeLevel = 254;
constexpr int kMaskValues = 256;

// The mask picture's first cell tiled over workBuffer; a pixel's mask value
// is its blue byte there. A mask without an image (errors silenced) tiles
// nothing over black: everything changes at the first level. Answers the
// rows after which the tiled rows repeat.
int tileMask(Engine& engine, std::string_view pictureName) {
    Picture& work = engine.screen.workBuffer;
    std::fill(work.bits.begin(), work.bits.end(), 0);
    Picture mask;
    loadPicture(engine, mask, pictureName);
    int cellWidth = mask.width / std::max(mask.cellCount, 1);
    if (mask.transMode == kTransAlphaMask) cellWidth /= 2;
    const int height = mask.height;
    if (!mask.hasImage() || cellWidth <= 0 || height <= 0) return work.height;
    // Copied, not keyed or blended: only the first cell's pixels count.
    mask.transMode = kTransOpaque;
    mask.alphaLevel = kNoAlphaLevel;
    mask.cell = 0;
    for (int y = 0; y < work.height; y += height) {
        for (int x = 0; x < work.width; x += cellWidth) {
            drawPicture(engine, mask, work, ClipRect{x, y, x + cellWidth - 1, y + height - 1}, x,
                        y);
        }
    }
    return std::min(height, work.height);
}

uint8_t maskValue(const Picture& work, int x, int y) {
    return work.row(y)[x * kBytesPerPixel];
}

// The area's pixels by mask value, as byte offsets into the screen pictures
// (which share one layout): a frame copies the pixels whose value it has
// reached, so each is copied once and no frame scans the screen.
struct PixelsByMask {
    std::array<size_t, kMaskValues + 1> start{};  // pixels of value v: [start[v], start[v + 1])
    std::vector<size_t> offsets;
};

PixelsByMask sortByMask(const Picture& work, const Rect& area) {
    PixelsByMask sorted;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) ++sorted.start[maskValue(work, x, y) + 1];
    }
    for (int v = 0; v < kMaskValues; ++v) sorted.start[v + 1] += sorted.start[v];
    sorted.offsets.resize(sorted.start[kMaskValues]);
    std::array<size_t, kMaskValues> next;
    std::copy_n(sorted.start.begin(), kMaskValues, next.begin());
    for (int y = area.top; y < area.bottom; ++y) {
        const size_t rowOffset = size_t(work.row(y) - work.bits.data());
        for (int x = area.left; x < area.right; ++x) {
            sorted.offsets[next[maskValue(work, x, y)]++] = rowOffset + size_t(x) * kBytesPerPixel;
        }
    }
    return sorted;
}

// Kind 15: each pixel changes at once when the level reaches its mask value.
void runMaskWipe(Engine& engine, int32_t durationMs, const Rect& area) {
    ScreenState& screen = engine.screen;
    const PixelsByMask sorted = sortByMask(screen.workBuffer, area);
    const uint8_t* scene = screen.sceneBuffer.bits.data();
    uint8_t* window = screen.windowSurface.bits.data();
    const int64_t share = durationMs / kWipeLevels;
    const int64_t levelMs = std::max<int64_t>(1, share);
    size_t copied = 0;  // pixels of the values below the level
    for (int64_t level = 1; level <= kLastWipeLevel;) {
        uint32_t start = stepStart(engine);
        const size_t end = sorted.start[size_t(level) + 1];
        for (; copied < end; ++copied) {
            const size_t at = sorted.offsets[copied];
            std::memcpy(window + at, scene + at, kBytesPerPixel);
        }
        showPictureOnWindow(engine, screen.windowSurface, area);
        level +=
            finishFrame(engine, start, share, [&](int64_t elapsed) { return elapsed / levelMs; });
    }
}

// The blue byte of every workBuffer pixel copied into its green and red, so
// that a row of it gives each pixel byte its mask value.
void spreadMaskToChannels(Picture& work, const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* row = work.row(y);
        for (int x = area.left; x < area.right; ++x) {
            uint8_t* pixel = row + x * kBytesPerPixel;
            pixel[1] = pixel[2] = pixel[0];
        }
    }
}

// Kind 18: a pixel with mask value m fades from level m to m + 255. Pixels
// below their level keep the old picture and those past it the new, so a
// frame needs no flags and passes over what it does not change: each mask
// row's changed chunks are listed once a frame. The mask is read from its
// first `period` rows, which repeat below and stay in the cache from frame
// to frame.
void runSoftMask(Engine& engine, int32_t durationMs, const Rect& area, int period) {
    ScreenState& screen = engine.screen;
    spreadMaskToChannels(screen.workBuffer, Rect{area.left, 0, area.right, period});
    const int offset = area.left * kBytesPerPixel;
    const int bytes = area.width() * kBytesPerPixel;
    const int rowChunks = bytes / kFadeChunkBytes;
    auto firstChunk = [rowChunks](int r) { return size_t(rowChunks) * size_t(r); };
    std::vector<MaskRange> ranges(firstChunk(period));
    for (int r = 0; r < period; ++r) {
        findMaskRanges(ranges.data() + firstChunk(r), screen.workBuffer.row(r) + offset, bytes);
    }
    std::vector<uint16_t> changed(firstChunk(period));
    std::vector<int> changedCounts(static_cast<size_t>(period));
    const int64_t share = durationMs / kSoftMaskLevels;
    const int64_t levelMs = std::max<int64_t>(1, share);
    int64_t previousLevel = 0;
    for (int64_t level = 1; level < kSoftMaskLevels;) {
        uint32_t start = stepStart(engine);
        for (int r = 0; r < period; ++r) {
            changedCounts[size_t(r)] =
                listChangedChunks(changed.data() + firstChunk(r), ranges.data() + firstChunk(r),
                                  rowChunks, int32_t(level), int32_t(previousLevel));
        }
        drawFrameOnWindow(engine, area, [&](const Rect& band) {
            forEachRowInMemoryOrder(band, [&](int y) {
                const int r = y % period;
                fadeByMask(screen.windowSurface.row(y) + offset, screen.frontBuffer.row(y) + offset,
                           screen.sceneBuffer.row(y) + offset, screen.workBuffer.row(r) + offset,
                           changed.data() + firstChunk(r), changedCounts[size_t(r)], bytes,
                           int32_t(level));
            });
        });
        previousLevel = level;
        level +=
            finishFrame(engine, start, share, [&](int64_t elapsed) { return elapsed / levelMs; });
    }
}

}  // namespace

// The frames are drawn on the window surface alone, starting from the old
// picture: frontBuffer keeps the old picture, which the soft mask blends
// from, until the final copy puts the new one in.
void runMaskEffect(Engine& engine, int32_t kind, int32_t durationMs, std::string_view mask,
                   const Rect& area) {
    const int period = tileMask(engine, mask);
    if (area.empty()) return;
    copyArea(engine.screen.frontBuffer, engine.screen.windowSurface, area);
    if (kind == kEffectMaskWipe) {
        runMaskWipe(engine, durationMs, area);
    } else {
        runSoftMask(engine, durationMs, area, period);
    }
}

}  // namespace velkan
