/*
 * Lets the player pick one line from a list over the shaded screen. The order at the start
 * matters: shading lays the background the lines are drawn on, and old clicks are dropped before
 * the loop begins to take new ones. From then on pointer moves keep `lines.current` up to date,
 * and a left click takes whatever it names.
 */
#include "text/menu_choice.h"

#include <algorithm>

#include "engine/engine.h"
#include "text/click_wait.h"
#include "text/menu_lines.h"
#include "text/menu_sounds.h"
#include "text/menu_text.h"
#include "text/menu_wait.h"

namespace velkan {
namespace {

// The items stacked around the middle of the screen, in one column as wide
// as the longest.
MenuLines itemLines(const Engine& engine, const std::vector<MenuItem>& items) {
    const MenuLook& look = engine.menu.look;
    const int count = int(items.size());
    size_t maxLen = 0;
    for (const MenuItem& item : items) maxLen = std::max(maxLen, item.text.size());
    const int left = centredMenuLeft(engine, maxLen);
    const int right = 2 * (engine.screen.screenWidth / 2) - left;
    auto top = [&](int i) {
        // The item at index count / 2 has its top at half the screen height: 3 items with a pitch
        // of 30 on a height of 480 start at 210, 240 and 270.
        return engine.screen.screenHeight / 2 - (count / 2 - i) * look.menuPitchY;
    };
    MenuLines lines;
    for (int i = 0; i < count; ++i) {
        lines.lines.push_back(MenuLine{items[size_t(i)].text, left, top(i), look.menuNormalColour,
                                       Rect{left, top(i), right, top(i + 1)}});
    }
    return lines;
}

}  // namespace

int menuChoiceWait(Engine& engine, const std::vector<MenuItem>& items) {
    InputState& input = engine.input;
    playMenuSound(engine, kMenuOpened);
    input.skipMode = false;
    shadeMenuScreen(engine);
    MenuLines lines = itemLines(engine, items);
    drawMenuLines(engine, lines);
    discardPendingClicks(engine);
    // A flag still set from before the menu opened would take or cancel an item on the first pass.
    input.leftClickSeen = input.rightClickSeen = false;
    pointAtMenuLine(engine, lines, input.mouseX, input.mouseY);
    for (;;) {
        auto event = menuWaitPass(engine);
        if (event && event->kind == EventKind::MouseMove) {
            pointAtMenuLine(engine, lines, event->x, event->y);
        }
        if (input.leftClickSeen) {
            input.leftClickSeen = false;
            if (lines.current < 0) continue;
            playMenuSound(engine, kMenuTaken);
            // This only redraws the line; `current` keeps the index returned below.
            unlightMenuLine(engine, lines);
            return lines.current;
        }
        if (input.rightClickSeen) {
            input.rightClickSeen = false;
            playMenuSound(engine, kMenuCancelled);
            unlightMenuLine(engine, lines);
            return -1;
        }
    }
}

}  // namespace velkan
