#pragma once

#include "graphics/rect.h"

namespace velkan {

struct Engine;

enum class SpriteLayer {
    Lower,  // numbers above humanz: below the standing pictures
    Upper,  // humanz and below: above them, sprite 0 on top
};

// The 256 sprites.
void clearSprites(Engine& engine);
void drawSprites(Engine& engine, const Rect& area, SpriteLayer layer);
// Advances the cells of animated sprites and standing pictures and redraws
// what changed; every wait runs it.
void animationTick(Engine& engine);

}  // namespace velkan
