#include "commands/game_command.h"

#include "engine/engine.h"

namespace velkan {

void commandGame(Engine& engine, bool) { engine.exec.gameCommandSeen = true; }

}  // namespace velkan
