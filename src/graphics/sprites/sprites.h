#pragma once

#include <cstdint>

#include <vector>

#include "base/deadline.h"
#include "base/rect.h"
#include "graphics/pixels/draw_picture.h"

namespace velkan {

struct Engine;
struct Picture;
struct Sprite;

enum class SpriteLayer {
    Lower,  // numbers above humanz: below the standing pictures
    Upper,  // humanz and below: above them, sprite 0 on top
};

// The 256 sprites.
void clearSprites(Engine& engine);
// The sprite a number names; a number outside the table is fatal.
Sprite& spriteNumbered(Engine& engine, int32_t number);
// The sprites of a layer that composeScene draws in an exclusive pixel area
// of sceneBuffer, bottom to top.
void placeSprites(const Engine& engine, const Rect& area, SpriteLayer layer,
                  std::vector<PlacedDraw>& layers);
// After a sprite's picture is loaded or released: whether it animates.
void noteSpritePicture(Engine& engine, const Sprite& sprite);
// Advances the cells of animated sprites and standing pictures and redraws
// what changed; every wait runs it.
void animationTick(Engine& engine);
// Adds the moment animationTick next has a cell to change.
void addNextAnimationChange(const Engine& engine, Deadline& deadline);
// One animation step of a picture placed at (x, y): true when its cell
// changed, and then its area is marked dirty.
bool animatePlacedPicture(Engine& engine, Picture& picture, int32_t x, int32_t y, uint32_t now);

}  // namespace velkan
