#pragma once
#include <cstdint>

#include "base/picture.h"

namespace velkan {

struct Engine;

// The width of one cell as drawn: an alpha cell's right half is its mask.
int32_t cellWidthAsDrawn(const Picture& picture);

// markDirty for an area whose edges may lie beyond the 32-bit range.
void markDirtyArea(Engine& engine, int64_t left, int64_t top, int64_t right, int64_t bottom);

void markWholeScreenDirty(Engine& engine);

// Marks a picture placed at (x, y), one pixel wider and higher than it is.
void markPictureDirty(Engine& engine, const Picture& picture, int32_t x, int32_t y);

}  // namespace velkan
