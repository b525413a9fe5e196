#pragma once

namespace velkan {

struct Engine;

// The lookback's page marks, loaded once unless the game gave its own.
void loadButtonCursors(Engine& engine);
// No button picture and no time limit: a new game has no buttons.
void forgetButtons(Engine& engine);

}  // namespace velkan
