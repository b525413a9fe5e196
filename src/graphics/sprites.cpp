/*
 * All three functions have empty bodies, so calling them changes nothing.
 */
#include "graphics/sprites.h"

namespace velkan {

void clearSprites(Engine&) {}

void drawSprites(Engine&, const Rect&, SpriteLayer) {}

void animationTick(Engine&) {}

}  // namespace velkan
