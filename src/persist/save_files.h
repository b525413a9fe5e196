#pragma once
#include <cstdint>
#include <string>

namespace velkan {

struct Engine;

// "save%d.dat" of a slot; any number makes a name.
std::string saveFileName(int32_t slot);

// The image of the last save point, into the slot's file.
void writeSaveFile(Engine& engine, int32_t slot);
// The game as the slot's file holds it, the scene shown again and the music
// restarted; execution goes on at the saved place. A slot without a file
// does nothing; a file that could not be played on is refused with a
// message before anything changes. True when the game was loaded.
bool loadSaveFile(Engine& engine, int32_t slot);

// Plugs the save files into the system menu's slot lists and dialogs.
void connectSaveSlots(Engine& engine);

}  // namespace velkan
