/*
 * Script commands that set up the lookback: they store its marks, colour, sound and right-click
 * mode in the engine, or empty and switch the text history that its pages come from.
 */
#include "text/lookback_commands.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/loading/picture_loader.h"
#include "program/engine.h"
#include "text/text_history.h"

namespace velkan {

void commandLookbackbutton(Engine& engine) {
    auto& marks = engine.buttons.lookbackButtons;
    // Four names in LookbackMark order: up on, up off, down on, down off; a comma precedes all but
    // the first.
    for (size_t mark = 0; mark < marks.size(); ++mark) {
        std::string name = mark == 0 ? readString(engine) : readStringAfterComma(engine);
        loadPicture(engine, marks[mark], name);
    }
}

void commandLookbackcolor(Engine& engine) {
    skipBlanks(engine);
    if (engine.script.current() != '#') {
        reportError(engine, "エラー", "lookbackcolorのパラメータは#rrggbbの色指定です。");
    }
    engine.lookback.lookbackColour = readColourArgument(engine);
}

void commandLookbackflush(Engine& engine) {
    resetTextHistory(engine.text.history);
}

// Pages recorded so far stay; only appending and page marks stop.
void commandLookbackoff(Engine& engine) {
    engine.text.history.historyOn = false;
}

void commandLookbackon(Engine& engine) {
    engine.text.history.historyOn = true;
}

void commandLookbackvoice(Engine& engine) {
    engine.lookback.lookbackSound = readString(engine);
}

void commandRlookback(Engine& engine) {
    engine.menu.rightClickMode = kRightClickLookback;
}

}  // namespace velkan
