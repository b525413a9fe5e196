#pragma once

#include <cstdint>

#include "graphics/picture.h"
#include "graphics/rect.h"

namespace velkan {

struct Engine;

// The text window's background and its text over an area of sceneBuffer,
// while the window layer is on.
void drawTextWindowLayer(Engine& engine, const Rect& area);

// Only the background, over the part of `area` the window covers.
void drawWindowBackground(Engine& engine, const Rect& area);

// Multiplies an area of a screen-size picture by the colour, channel by
// channel; the text counts as shown, as under the window's own shade.
void shadeRect(Engine& engine, Picture& picture, const Rect& area, int32_t colour);

}  // namespace velkan
