#pragma once
#include <cstdint>

#include <cstdint>

#include "base/picture.h"
#include "base/rect.h"

namespace velkan {

struct Engine;
struct Picture;

// The text window's background and its text over an area of sceneBuffer,
// while the window layer is on.
void drawTextWindowLayer(Engine& engine, const Rect& area);

// Every pixel of the area (cut to the screen) weighed channel by channel by
// the colour; the window then counts as shown.
void shadeRect(Engine& engine, Picture& picture, const Rect& area, int32_t colour);

// Only the background, over the part of `area` the window covers.
void drawWindowBackground(Engine& engine, const Rect& area);

}  // namespace velkan
