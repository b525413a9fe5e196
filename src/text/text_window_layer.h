#pragma once

#include "graphics/rect.h"

namespace velkan {

struct Engine;

// The text window's background and its text over an area of sceneBuffer,
// while the window layer is on.
void drawTextWindowLayer(Engine& engine, const Rect& area);

// Only the background, over the part of `area` the window covers.
void drawWindowBackground(Engine& engine, const Rect& area);

}  // namespace velkan
