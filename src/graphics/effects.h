#pragma once

#include "graphics/screen.h"

namespace velkan {

struct Engine;

// Carries an area of sceneBuffer onto the window and into frontBuffer with
// the effect the number stands for (1 is instant).
void runEffect(Engine& engine, int32_t effectNumber, const DirtyRect& area);

// The effect argument that ends a scene command: reads the number, composes
// dirtyRect, runs the effect on it and empties it.
void runEffectArgument(Engine& engine);

}  // namespace velkan
