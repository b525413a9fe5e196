/*
 * `reset` acts in place, while `definereset` sets a flag that executeScript tests before its next
 * element.
 */
#include "program/restart_commands.h"

#include "program/engine.h"
#include "program/program.h"

namespace velkan {

void commandReset(Engine& engine) {
    resetGame(engine);
}

void commandDefinereset(Engine& engine) {
    engine.exec.fullRestartRequested = true;
}

}  // namespace velkan
