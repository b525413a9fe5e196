/*
 * Resets the game on the spot, or sets the flag that makes gameLoop return for a new
 * initialisation pass.
 */
#include "shell/restart_commands.h"

#include "engine/engine.h"
#include "shell/program.h"

namespace velkan {

void commandReset(Engine& engine) {
    resetGame(engine);
}

void commandDefinereset(Engine& engine) {
    engine.exec.fullRestartRequested = true;
}

}  // namespace velkan
