#pragma once

#include "waits/choice_state.h"

namespace velkan {

struct Engine;

// Shows the first `count` texts as a list and waits until the player takes
// one: its index, or -1 when the right-click action took the game elsewhere
// (a story choice) or the player cancelled (the system menu, while menuMode
// is on). A story list starts at cell (column, row) of the text window; the
// menu's is centred on the shaded screen.
int choiceWait(Engine& engine, int count, int column, int row, const ChoiceTexts& texts);

}  // namespace velkan
