#pragma once

#include "graphics/rect.h"

namespace velkan {

struct Engine;

// The background and the three standing pictures.
void clearScene(Engine& engine);

// Layers of composeScene for an exclusive pixel area of sceneBuffer.
void drawBackground(Engine& engine, const Rect& area);
void drawStandingPictures(Engine& engine, const Rect& area);
// `windowback`: the text window is drawn below the upper sprites.
bool windowBehindSprites(const Engine& engine);

}  // namespace velkan
