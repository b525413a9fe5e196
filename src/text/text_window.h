#pragma once

namespace velkan {

struct Engine;

// The text window's settings go back to those a new game starts with, and
// the write position to the first cell.
void resetTextWindow(Engine& engine);

// Takes the text window off the screen through the window effect, when it is
// shown and scene changes are to erase it.
void hideTextWindow(Engine& engine);

}  // namespace velkan
