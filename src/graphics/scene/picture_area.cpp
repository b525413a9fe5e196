/*
 * Turns picture placements into the areas that markDirty takes, doing the sums in 64 bits and
 * clamping only the finished edges to 32.
 */
#include "graphics/scene/picture_area.h"

#include <algorithm>
#include <cstdint>

#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {

int32_t cellWidthAsDrawn(const Picture& picture) {
    // `cellCount` must not be 0. A picture 400 wide with 2 cells gives 200, or 100 once the mask
    // half is left out.
    int32_t cellWidth = picture.width / picture.cellCount;
    return picture.transMode == kTransAlphaMask ? cellWidth / 2 : cellWidth;
}

// Far-off areas stay far off instead of wrapping onto the screen.
void markDirtyArea(Engine& engine, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    auto bounded = [](int64_t value) {
        return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    markDirty(engine, bounded(left), bounded(top), bounded(right), bounded(bottom));
}

void markWholeScreenDirty(Engine& engine) {
    markDirty(engine, 0, 0, engine.screen.screenWidth, engine.screen.screenHeight);
}

void markPictureDirty(Engine& engine, const Picture& picture, int32_t x, int32_t y) {
    // x is widened before the sum, so a placement near INT32_MAX cannot overflow.
    markDirtyArea(engine, x, y, int64_t(x) + cellWidthAsDrawn(picture) + 1,
                  int64_t(y) + picture.height + 1);
}

}  // namespace velkan
