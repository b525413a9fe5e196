/*
 * Asks a yes or no question on the game screen and blocks until it is answered. The question and
 * both answers are drawn once; after that waitForMenuRelease lights the line under the pointer and
 * keeps its index in answers.current, from which the result is read when a button is released.
 */
#include "system_menu/confirm_prompt.h"

#include <algorithm>

#include "program/engine.h"
#include "system_menu/menu_lines.h"

namespace velkan {
namespace {

// The index of "はい" in answers.lines, so it depends on the order in which confirmPrompt adds the
// answers.
constexpr int kYesLine = 0;
constexpr int kAnswerWidthInPitches = 3;

MenuLine answer(const Engine& engine, std::string text, int x, int y) {
    const MenuLook& look = engine.choices.menuLook;
    const ChoiceState& choices = engine.choices;
    return MenuLine{std::move(text), x, y, choices.menuNormalColour,
                    Rect{x, y, x + kAnswerWidthInPitches * look.menuPitchX, y + look.menuPitchY}};
}

}  // namespace

PromptAnswer confirmPrompt(Engine& engine, std::string_view message) {
    const MenuLook& look = engine.choices.menuLook;
    const int halfWidth = engine.screen.screenWidth / 2;
    const int halfHeight = engine.screen.screenHeight / 2;
    engine.input.skipMode = false;
    engine.text.windowLayerOn = engine.text.textShown = true;
    drawMenuText(engine, message, std::max(1, centredMenuLeft(engine, message.size())),
                 halfHeight - look.menuPitchY, engine.text.window.textColour);
    playMenuSound(engine, kMenuOpened);
    const int y = halfHeight + look.menuPitchY;
    MenuLines answers;
    // With a screen width of 640 and a pitch of 24, "はい" starts at 224 and its area ends before
    // 296, while "いいえ" runs from 368 to before 440. Three pitches fit the three characters of each
    // text, the first being padded with a space.
    answers.lines.push_back(answer(engine, "はい　", halfWidth - 4 * look.menuPitchX, y));
    answers.lines.push_back(answer(engine, "いいえ", halfWidth + 2 * look.menuPitchX, y));
    drawMenuLines(engine, answers);
    for (;;) {
        if (waitForMenuRelease(engine, answers) == MouseButton::Right) {
            playMenuSound(engine, kMenuCancelled);
            return PromptAnswer::Cancelled;
        }
        // A release beside both answers chooses nothing, and the wait starts again.
        if (answers.current < 0) continue;
        const bool yes = answers.current == kYesLine;
        playMenuSound(engine, yes ? kMenuYes : kMenuNo);
        unlightMenuLine(engine, answers);
        return yes ? PromptAnswer::Yes : PromptAnswer::No;
    }
}

}  // namespace velkan
