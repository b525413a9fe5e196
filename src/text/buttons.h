#pragma once

namespace velkan {

struct Engine;

// Buttons and their cursor pictures.
void loadButtonCursors(Engine& engine);
// No button picture and no time limit: a new game has no buttons.
void forgetButtons(Engine& engine);

}  // namespace velkan
