#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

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
// The load dialog's choice: a loaded game ends the wait the menu was opened
// from (gameLoaded).
void loadSaveFileFromMenu(Engine& engine, int32_t slot);

// What the save and load dialogs list: slots 1 to saveSlotCount.
struct SaveSlot {
    int32_t slot = 0;
    bool exists = false;
    std::time_t modified = 0;  // when the file was last written
};
std::vector<SaveSlot> listSaveSlots(const Engine& engine);

}  // namespace velkan
