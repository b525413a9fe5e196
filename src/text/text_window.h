#pragma once

#include "graphics/rect.h"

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
