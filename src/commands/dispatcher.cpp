/*
 * Runs one command by name, unless a reset is pending: then the game is reset and the name just
 * read is dropped.
 */
#include "commands/dispatcher.h"

#include <string>

#include "commands/command_table.h"
#include "engine/engine.h"
#include "engine/error_report.h"
#include "engine/text_format.h"
#include "shell/program.h"

namespace velkan {

void dispatchCommand(Engine& engine, std::string_view name, bool definitionPhase) {
    if (engine.exec.resetRequested) {
        resetGame(engine);
        return;
    }
    const CommandEntry* entry = findCommand(name);
    // A definition-only command met after that phase gets the same error as an unknown name.
    if (entry && (definitionPhase || !entry->definitionOnly)) {
        entry->handler(engine, definitionPhase);
        return;
    }
    reportError(engine, "構文エラー", formatText("不正な命令\"%s\"です。", std::string(name).c_str()));
}

}  // namespace velkan
