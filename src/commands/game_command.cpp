#include "commands/game_command.h"

#include "program/engine.h"
#include "shell/menu_bar.h"

namespace velkan {

// The player's font choice starts from the script's default face; the menu
// offers automatic mode only to games that asked for it.
void commandGame(Engine& engine) {
    engine.exec.gameCommandSeen = true;
    engine.shell.menuFontName = engine.text.defaultFontFace;
    engine.text.fontFace = engine.text.defaultFontFace;
    if (!engine.waits.autoModeAllowed) removeMenuItem(engine, kMenuAutoMode);
}

}  // namespace velkan
