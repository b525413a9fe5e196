#pragma once

namespace velkan {

struct Engine;

// Save slots: `savegame`, `loadgame`, `savefileexist`, `saveon`, `saveoff`,
// and `savenumber` (the slots the dialogs offer).
void commandSavegame(Engine& engine);
void commandLoadgame(Engine& engine);
void commandSavefileexist(Engine& engine);
void commandSaveon(Engine& engine);
void commandSaveoff(Engine& engine);
void commandSavenumber(Engine& engine);
// "gloval.sav" is written from now until the program ends.
void commandGlobalon(Engine& engine);

}  // namespace velkan
