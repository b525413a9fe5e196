#pragma once

#include "text/text_constants.h"

namespace velkan {

struct Engine;

// Plays menuSounds n when the game gave one.
void playMenuSound(Engine& engine, MenuSound sound);

}  // namespace velkan
