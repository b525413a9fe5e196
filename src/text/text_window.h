#pragma once

#include "base/rect.h"
#include "graphics/scene/screen.h"

namespace velkan {

struct Engine;

// The definition block's text settings back to their first values, for a new
// initialisation pass.
void resetTextDefinitions(Engine& engine);

// The text window's settings go back to those a new game starts with, and
// the write position to the first cell.
void resetTextWindow(Engine& engine);

// windowRect cut to the screen, as an exclusive rectangle (empty when nothing
// of it is on the screen).
Rect clippedWindowRect(const Engine& engine);

// The rectangle with the two pixels of the text's shadow at its right and
// bottom, as an inclusive area.
DirtyRect widenedForShadow(const Rect& rect);

// Both text layers empty: no glyph shows through the composition.
void clearTextLayers(Engine& engine);

// A new page: no text, the write position at the first cell, the window's
// background drawn again in place when it is shown.
void clearTextWindow(Engine& engine);

// clearTextWindow, with a page mark in the history: what a choice taken
// leaves behind.
void clearTextPage(Engine& engine);

// Takes the text window off the screen through the window effect, when it is
// shown and scene changes are to erase it.
void hideTextWindow(Engine& engine);
// The same, whatever `erasetextwindow` said.
void forceHideTextWindow(Engine& engine);

// Puts the window on the screen through the window effect if it is hidden.
void showTextWindow(Engine& engine);

}  // namespace velkan
