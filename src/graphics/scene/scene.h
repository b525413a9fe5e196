#pragma once
#include <cstdint>

#include <vector>

#include "base/rect.h"
#include "graphics/pixels/draw_picture.h"

namespace velkan {

struct Engine;
struct Picture;
struct StandingSlot;

// Every initialisation pass, once the screen size is known: the slots'
// centres, the underline at the screen's bottom, humanz and the background
// area at their defaults.
void startScene(Engine& engine);
// A new game: a black background and three empty standing slots.
void clearScene(Engine& engine);

// The standing pictures composeScene draws in an exclusive pixel area of
// sceneBuffer, bottom to top.
void placeStandingPictures(const Engine& engine, const Rect& area, std::vector<PlacedDraw>& layers);
// `windowback`: the text window is drawn below the upper sprites.
bool windowBehindSprites(const Engine& engine);

// Marks the area a slot's picture covers (or last covered) dirty.
void markSlotDirty(Engine& engine, const StandingSlot& slot);
// Empties a slot; what it showed is marked dirty.
void emptySlot(Engine& engine, StandingSlot& slot);

}  // namespace velkan
