/*
 * Plays the wave named for a menu event, or nothing when the name is empty.
 */
#include "system_menu/menu_sounds.h"

#include "program/engine.h"
#include "sound/music.h"

namespace velkan {

void playMenuSound(Engine& engine, MenuSound sound) {
    const std::string& name = engine.choices.menuSounds[size_t(sound)];
    if (!name.empty()) playWave(engine, name, false);
}

}  // namespace velkan
