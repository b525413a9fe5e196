/*
 * Carries out the script commands that set up the right-click menu and the one that runs it. The
 * setters read their arguments in script order and store them in engine.menu or engine.choices,
 * where later waits and menu runs find them. commandSystemcall instead acts at once and then deals
 * with the reset and load flags that the run left behind.
 */
#include "system_menu/system_menu_commands.h"

#include <optional>
#include <string_view>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "program/engine.h"
#include "program/program.h"
#include "system_menu/system_menu.h"

namespace velkan {
namespace {

constexpr ActionKeyword kSystemcallKeywords[] = {
    {"lookback", kActionLookback},
    {"windowerase", kActionWindowErase},
    {"load", kActionLoad},
    {"save", kActionSave},
    {"reset", kActionReset},
    {"skip", kActionSkip},
    {"savedlg", kActionSaveDialog},
    {"loaddlg", kActionLoadDialog},
    {"resetdlg", kActionResetDialog},
    {"rmenu", kRightClickAction},
};

// There is no return after reportError, so an unknown word has to end the command there; the
// caller never gets a made-up code.
template <size_t N>
int32_t readAction(Engine& engine, const ActionKeyword (&keywords)[N], const char* message) {
    const std::string word = readToken(engine);
    skipBlanks(engine);
    for (const ActionKeyword& entry : keywords) {
        if (entry.keyword == word) return entry.action;
    }
    reportError(engine, "エラー", message);
}

constexpr const char* kRmenuError = "rmenu命令へのパラメータが間違っています。";

}  // namespace

void commandMenusetwindow(Engine& engine) {
    MenuLook& look = engine.choices.menuLook;
    look.menuFontWidth = readNumber(engine);
    look.menuFontHeight = readNumberAfterComma(engine);
    // The script gives the gap, the field holds the step from cell to cell: width 24 and gap 2
    // make 26. The font size therefore has to be read first.
    look.menuPitchX = readNumberAfterComma(engine) + look.menuFontWidth;
    look.menuPitchY = readNumberAfterComma(engine) + look.menuFontHeight;
    look.menuBold = readNumberAfterComma(engine) != 0;
    look.menuShadow = readNumberAfterComma(engine) != 0;
    if (!commaFollows(engine)) return;
    expectComma(engine);
    skipBlanks(engine);
    if (engine.script.current() == '#') look.menuColour = readColourArgument(engine);
}

void commandRgosub(Engine& engine) {
    engine.menu.rgosubLabel = readLabel(engine);
    engine.menu.rightClickMode = kRightClickSubroutine;
}

// Pairs of a text and a keyword to the end of the line.
void commandRmenu(Engine& engine) {
    SystemMenuState& menu = engine.menu;
    menu.rightClickMode = kRightClickMenu;
    menu.menuItems.clear();
    do {
        MenuItem item;
        // The empty list marks the first pair, whose text has no comma before it.
        item.text = menu.menuItems.empty() ? readString(engine) : readStringAfterComma(engine);
        expectComma(engine);
        item.action = readAction(engine, kRmenuKeywords, kRmenuError);
        menu.menuItems.push_back(std::move(item));
    } while (commaFollows(engine));
}

void commandRmode(Engine& engine) {
    engine.menu.rightClickEnabled = readNumber(engine);
}

void commandRoff(Engine& engine) {
    engine.menu.rightClickMode = kRightClickNothing;
}

void commandSavename(Engine& engine) {
    SystemMenuState& menu = engine.menu;
    menu.saveMenuTitle = readString(engine);
    menu.loadMenuTitle = readStringAfterComma(engine);
    menu.slotLabelPrefix = readStringAfterComma(engine);
}

// Called from a script, the right-click action has no wait to show again
// when a right-click subroutine it starts returns.
void commandSystemcall(Engine& engine) {
    const int32_t action =
        readAction(engine, kSystemcallKeywords, "systemcall命令へのパラメータが間違っています。");
    // Read only to move the cursor past the optional text; the value is not used.
    if (action == kActionSaveDialog && commaFollows(engine)) readStringAfterComma(engine);
    // Has to stand before the run, which may already jump to the subroutine.
    if (action == kRightClickAction) engine.exec.rgosubResumeKind = RgosubResumeKind::Choice;
    runSystemMenu(engine, action);
    if (engine.exec.resetRequested) resetGame(engine);
    engine.exec.gameLoaded = false;
}

}  // namespace velkan
