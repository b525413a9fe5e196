#pragma once

namespace velkan {

struct Engine;

// The script drives the menu as a player would.
void commandKillmenu(Engine& engine);
void commandMenuFull(Engine& engine);
void commandMenuWindow(Engine& engine);
void commandMenuClickPage(Engine& engine);
void commandMenuClickDef(Engine& engine);
void commandMenuAutomode(Engine& engine);

// `game`: ends the definition block and settles what the menu offers.
void commandGame(Engine& engine);

}  // namespace velkan
