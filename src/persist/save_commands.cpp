/*
 * Script commands for saving: each takes its arguments from the script at the current position,
 * then calls the save file functions or sets a field of the persistent state that other code
 * consults.
 */
#include "persist/save_commands.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/variable_bounds.h"
#include "persist/persistent_files.h"
#include "persist/save_files.h"
#include "program/engine.h"

namespace velkan {

void commandSavegame(Engine& engine) {
    writeSaveFile(engine, readNumber(engine));
}

// The result is dropped: after a missing or refused file the script simply goes on behind the
// command.
void commandLoadgame(Engine& engine) {
    loadSaveFile(engine, readNumber(engine));
}

void commandSavefileexist(Engine& engine) {
    constexpr const char* kMessage = "savefileexistの第一引数は数字変数です。";
    skipBlanks(engine);
    if (engine.script.current() != '%') reportError(engine, "エラー", kMessage);
    int variable = readNumericDestination(engine, kMessage);
    int32_t slot = readNumberAfterComma(engine);
    // Only the file's presence counts; its contents are not checked here.
    storeBounded(engine, variable, findPersistentFile(engine, saveFileName(slot)) ? 1 : 0);
}

void commandSaveon(Engine& engine) {
    engine.persist.saveEnabled = true;
}

void commandSaveoff(Engine& engine) {
    engine.persist.saveEnabled = false;
}

void commandSavenumber(Engine& engine) {
    engine.persist.saveSlotCount = readNumber(engine);
}

void commandGlobalon(Engine& engine) {
    engine.persist.globalVariablesOn = true;
}

}  // namespace velkan
