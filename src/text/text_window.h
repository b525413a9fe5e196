#pragma once

namespace velkan {

struct Engine;

// The definition block's text settings back to their first values, for a new
// initialisation pass.
void resetTextDefinitions(Engine& engine);

// The text window's settings go back to those a new game starts with, and
// the write position to the first cell.
void resetTextWindow(Engine& engine);

// Both text layers empty: no glyph shows through the composition.
void clearTextLayers(Engine& engine);

// The page's text layers kept aside while the menu draws into them, and put
// back when it closes without a change of game.
void backUpTextLayers(Engine& engine);
void restoreTextLayers(Engine& engine);

// A new page: no text, the write position at the first cell, the window's
// background drawn again in place when it is shown.
void clearTextWindow(Engine& engine);

// clearTextWindow, with a page mark in the history: what a choice taken
// leaves behind.
void clearTextPage(Engine& engine);

}  // namespace velkan
