/*
 * Runs the process from the single-instance check to the exit status. runProgram starts up once,
 * then repeats initialisationPass and gameLoop until an exception breaks the cycle; the kinds it
 * catches all lead to shutDown. A full restart makes gameLoop return, so the next pass reads the
 * script again and reruns the definition block, whereas a plain reset only goes through resetGame.
 * All steps work on the one Engine, so their order matters: tables are emptied before the
 * definition block fills them.
 */
#include "program/program.h"

#include <new>

#include "commands/mouse_cursor.h"
#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/program_exit.h"
#include "engine/random.h"
#include "engine/script_loader.h"
#include "graphics/effects/effects.h"
#include "graphics/overlays/overlays.h"
#include "graphics/scene/scene.h"
#include "graphics/scene/screen.h"
#include "graphics/sprites/sprites.h"
#include "persist/environment_file.h"
#include "persist/global_variables.h"
#include "persist/log_files.h"
#include "persist/persistent_files.h"
#include "persist/read_marks.h"
#include "platform/game_files.h"
#include "program/engine.h"
#include "program/execution_loop.h"
#include "resources/archive_commands.h"
#include "resources/resource_constants.h"
#include "resources/temporary_copy.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/menu_commands.h"
#include "shell/timer1.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "system_menu/system_menu.h"
#include "text/lookback.h"
#include "text/text_window.h"
#include "waits/button_commands.h"
#include "waits/choice_commands.h"
#include "waits/click_wait.h"

namespace velkan {
namespace {

// Each lifecycle is a flat list of named steps in the order they must run.

constexpr uint32_t kShowWindowPauseMs = 500;
constexpr uint32_t kGameLoopPauseMs = 5;
constexpr const char* kOutOfMemoryMessage = "メモリが足りません";

// Runs once per process, ahead of the first pass; anything a full restart must renew belongs in
// initialisationPass.
void startUp(Engine& engine) {
    seedRandom(engine, engine.host.clock().nowMs());
    sweepPersistentLeftovers(engine);
    createTempDir(engine);
    createMainWindow(engine);
    readConfigFile(engine);
    engine.shell.debugMode = engine.gameDir.exists("debug.314");
}

void setStartValues(Engine& engine) {
    // executeScript tests this flag before each element, so left set it would end the definition
    // run before its first command.
    engine.exec.fullRestartRequested = false;
    engine.exec.resetRequested = false;
    engine.vars.bounds.clear();
    engine.sound.cdFadeOutMs = kDefaultCdFadeOutMs;
    // The same call a menu event makes, so these defaults are applied the way a player's own
    // choice would be.
    runMenuCommand(engine, kMenuSpeedNormal);
    runMenuCommand(engine, kMenuWaveOn);
    runMenuCommand(engine, kMenuCdOn);
    engine.persist.saveSlotCount = kDefaultSaveSlotCount;
    engine.pictures.defaultTransMode = kTransTopLeftKey;
}

// The tables the definition block fills start empty at every pass.
void emptyDefinitionTables(Engine& engine) {
    emptyArchiveBindings(engine);
    engine.pictures.pluginEntries.clear();
    engine.sound.soundPressPlugins.clear();
    engine.vars.numericAliases.clear();
    engine.vars.stringAliases.clear();
}

// Outside the definition phase executeScript comes back only for a full restart; a plain reset
// moves the script cursor and its loop carries on.
void gameLoop(Engine& engine) {
    do {
        resetGame(engine);
        engine.host.clock().sleepMs(kGameLoopPauseMs);
        executeScript(engine, false);
    } while (!engine.exec.fullRestartRequested);
}

// The temporary directory goes whatever happens, even when the shutdown
// itself fails or something unforeseen unwinds the run.
struct TempDirRemoval {
    Engine& engine;
    // After a normal shutDown this is the second call, so removeTempDir has to cope with a
    // directory that is already gone.
    ~TempDirRemoval() { removeTempDir(engine); }
};

// Whatever asked for too much has been unwound and freed: there is room
// again for the box and the shutdown.
void reportOutOfMemory(Engine& engine) {
    engine.host.messageBox(kErrorTitle, buildErrorText(engine.script, kOutOfMemoryMessage));
    engine.stopForFatalError();
}

}  // namespace

void loadGameScript(Engine& engine) {
    loadScript(engine);
    if (!engine.script.largeScreen) return;
    engine.screen.screenWidth = kLargeScreenWidth;
    engine.screen.screenHeight = kLargeScreenHeight;
    engine.host.setClientSize(kLargeScreenWidth, kLargeScreenHeight);
}

// The music is stopped before its names are forgotten: a forgotten track
// or MP3 could no longer be stopped.
void initialisationPass(Engine& engine) {
    stopAllPlayback(engine);
    forgetMusicNames(engine);
    setStartValues(engine);
    seedRandom(engine, engine.host.clock().nowMs());
    // Comes before createScreenSurfaces, because the script can change the screen's width and
    // height.
    loadGameScript(engine);
    forgetCustomCursor(engine);
    clearSystemMenuEntries(engine);
    resetTextDefinitions(engine);
    resetChoiceDefinitions(engine);
    resetLookbackDefinitions(engine);
    createScreenSurfaces(engine);
    startScene(engine);
    resetEffectTable(engine);
    readGlobalVariables(engine);
    // Commands such as `arc` append to these tables, so without this a restart would add the same
    // bindings on top of the old ones.
    emptyDefinitionTables(engine);
    enumerateFonts(engine);
    // Has to precede the run below, which begins with a jump to the label "define".
    buildLabelIndex(engine);
    executeScript(engine, true);
    // The definition block has run by now, so the steps from here on can depend on what it set.
    readLogFiles(engine);
    loadButtonCursors(engine);
    readEnvironmentFile(engine);
    engine.host.showWindow();
    presentWholeWindow(engine);
    engine.host.clock().sleepMs(kShowWindowPauseMs);
    startTimer1(engine);
}

// May be called in the middle of a script: the dispatcher and `reset` call it from inside
// executeScript's loop, which simply goes on from the new cursor.
void resetGame(Engine& engine) {
    forgetButtons(engine);
    stopAllPlayback(engine);
    engine.persist.saveEnabled = true;
    enableSystemMenu(engine);
    forgetMusicNames(engine);
    restartLookback(engine);
    // While this is set the dispatcher resets instead of running the command it was given, so
    // leaving it set would swallow the next command too.
    engine.exec.resetRequested = false;
    engine.input.skipMode = engine.input.autoMode = engine.input.autoClick = false;
    engine.traps.clear();
    loadClickWaitCursors(engine);
    resetTextWindow(engine);
    clearScreens(engine);
    clearScene(engine);
    clearSprites(engine);
    clearOverlays(engine);
    engine.vars.clearLocal();
    jumpToLabel(engine, "start");
    // Return points from before the reset would lead back into the abandoned run.
    engine.exec.callStack.clear();
}

void shutDown(Engine& engine) {
    releaseSoundChannels(engine);
    writePersistentState(engine);
    // stopAllPlayback would otherwise still have the fade time to honour; zero ends the CD at
    // once.
    engine.sound.cdFadeOutMs = 0;
    stopAllPlayback(engine);
    closeCdDevice(engine);
    removeTempDir(engine);
    engine.host.destroyWindow();
    writeReadMarks(engine);
}

int runProgram(Engine& engine) {
    if (!engine.host.holdSingleInstance()) {
        engine.host.messageBox("起動エラー", "同時に二つ実行しないでください");
        return 1;
    }
    // Made only after the instance check, so a refused second copy removes no temporary directory.
    TempDirRemoval removal{engine};
    // Stays 0 for ProgramEnd and HostStop, whose handlers are empty because both are ordinary
    // endings.
    int status = 0;
    try {
        startUp(engine);
        for (;;) {
            initialisationPass(engine);
            gameLoop(engine);
        }
    } catch (const FatalScriptError&) {
        status = 1;
    } catch (const std::bad_alloc&) {
        reportOutOfMemory(engine);
        status = 1;
    } catch (const ProgramEnd&) {
    } catch (const HostStop&) {
    }
    shutDown(engine);
    return status;
}

}  // namespace velkan
