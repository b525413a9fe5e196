#pragma once
#include <cstdint>

#include "base/picture.h"
#include "base/rect.h"
#include "graphics/scene/screen.h"

namespace velkan {

struct Engine;

// windowRect cut to the screen, as an exclusive rectangle (empty when nothing
// of it is on the screen).
Rect clippedWindowRect(const Engine& engine);

// The rectangle with the two pixels of the text's shadow at its right and
// bottom, as an inclusive area.
DirtyRect widenedForShadow(const Rect& rect);

// Takes the text window off the screen through the window effect, when it is
// shown and scene changes are to erase it.
void hideTextWindow(Engine& engine);
// The same, whatever `erasetextwindow` said.
void forceHideTextWindow(Engine& engine);

// Puts the window on the screen through the window effect if it is hidden.
void showTextWindow(Engine& engine);

// The text window's background and its text over an area of sceneBuffer,
// while the window layer is on.
void drawTextWindowLayer(Engine& engine, const Rect& area);

// Every pixel of the area (cut to the screen) weighed channel by channel by
// the colour; the window then counts as shown.
void shadeRect(Engine& engine, Picture& picture, const Rect& area, int32_t colour);

// Only the background, over the part of `area` the window covers.
void drawWindowBackground(Engine& engine, const Rect& area);

}  // namespace velkan
