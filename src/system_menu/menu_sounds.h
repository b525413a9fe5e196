#pragma once

#include "waits/choice_state.h"

namespace velkan {

struct Engine;

// Plays menuSounds n when the game gave one.
void playMenuSound(Engine& engine, MenuSound sound);

}  // namespace velkan
