#include "shell/menu_script_commands.h"

#include <cstdint>

#include "engine/readers.h"
#include "program/engine.h"
#include "program/window_procedure.h"
#include "shell/menu_bar.h"

namespace velkan {
namespace {

constexpr int kPumpsAround = 50;

// Each pass handles at most one event, so one call gets through up to 50; at 1 ms a pass it sleeps
// about 50 ms.
void pumpAndSleep(Engine& engine, uint32_t sleepMs) {
    for (int i = 0; i < kPumpsAround; ++i) {
        pumpMessage(engine);
        engine.host.clock().sleepMs(sleepMs);
    }
}

// The command goes through the queue, after whatever the player did first.
void postMenuCommand(Engine& engine, int identifier, uint32_t sleepMs = 1) {
    pumpAndSleep(engine, sleepMs);
    engine.host.postEvent(HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, identifier});
    // Pumping again lets the command take effect before the script goes on.
    pumpAndSleep(engine, sleepMs);
}

}  // namespace

void commandKillmenu(Engine& engine) {
    removeMenuBarEntry(engine, readNumber(engine));
}

void commandMenuFull(Engine& engine) {
    postMenuCommand(engine, kMenuFullScreen);
}

void commandMenuWindow(Engine& engine) {
    postMenuCommand(engine, kMenuWindow, 0);
}

void commandMenuClickPage(Engine& engine) {
    postMenuCommand(engine, kMenuOnePage);
}

void commandMenuClickDef(Engine& engine) {
    postMenuCommand(engine, kMenuDefaultStyle);
}

void commandMenuAutomode(Engine& engine) {
    postMenuCommand(engine, kMenuAutoMode);
}

// The player's font choice starts from the script's default face; the menu
// offers automatic mode only to games that asked for it.
void commandGame(Engine& engine) {
    engine.exec.gameCommandSeen = true;
    engine.shell.menuFontName = engine.text.defaultFontFace;
    engine.text.fontFace = engine.text.defaultFontFace;
    if (!engine.waits.autoModeAllowed) removeMenuItem(engine, kMenuAutoMode);
}

}  // namespace velkan
