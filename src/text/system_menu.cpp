#include "text/system_menu.h"

#include "engine/engine.h"
#include "engine/readers.h"
#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/sprites.h"
#include "shell/window_procedure.h"

namespace velkan {
namespace {

void waitForEitherClick(Engine& engine) {
    InputState& input = engine.input;
    for (;;) {
        pumpMessage(engine);
        if (input.leftClickSeen || input.rightClickSeen) break;
        animationTick(engine);
    }
    // The click that ends the view must not also end the wait beneath it.
    input.leftClickSeen = input.rightClickSeen = false;
}

void showWholeScene(Engine& engine) {
    composeScene(engine);
    runEffect(engine, engine.effects.windowEffect, std::nullopt);
}

// The scene without the text window until the next click.
void showWindowEraseView(Engine& engine) {
    TextState& text = engine.text;
    // With no text window on the screen there is nothing to erase, and no click is waited for.
    if (!text.textShown) return;
    const bool windowLayerWasOn = text.windowLayerOn;
    text.windowLayerOn = false;
    // The flag is needed only while this one picture is composed. The second composition, after
    // the click, must find it off and the window layer back at its earlier setting.
    engine.menu.windowEraseView = true;
    composeScene(engine);
    engine.menu.windowEraseView = false;
    runEffect(engine, engine.effects.windowEffect, std::nullopt);
    waitForEitherClick(engine);
    text.windowLayerOn = windowLayerWasOn;
    showWholeScene(engine);
}

}  // namespace

void clearSystemMenuEntries(Engine& engine) {
    engine.menu.rightClickMode = kRightClickWindowErase;
}

void enableSystemMenu(Engine& engine) {
    engine.menu.rightClickEnabled = 1;
}

// The menu, the subroutine and the lookback answer here once the commands
// that choose them exist; until then a right click erases the window.
void runSystemMenu(Engine& engine, int action) {
    SystemMenuState& menu = engine.menu;
    const bool rightClick = action == kRightClickAction;
    if (rightClick && (menu.rightClickMode == kRightClickNothing || menu.rightClickEnabled == 0)) {
        return;
    }
    if (menu.menuMode) return;
    menu.menuMode = true;
    if (rightClick && menu.rightClickMode == kRightClickWindowErase) showWindowEraseView(engine);
    menu.menuMode = false;
}

void commandRmode(Engine& engine) {
    engine.menu.rightClickEnabled = readNumber(engine);
}

void commandRoff(Engine& engine) {
    engine.menu.rightClickMode = kRightClickNothing;
}

}  // namespace velkan
