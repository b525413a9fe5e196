/*
 * Runs the right-click menu and the actions a script can ask for directly. runSystemMenu turns
 * away calls that are switched off or nested, then runAction picks by rightClickMode: a script
 * subroutine, the lookback, the view without the text window, or the menu or a single action. For
 * the last two it saves the text layers first and carryOut dispatches; closeMenu puts the layers
 * back and redraws. A reset is only requested and a load only reported through engine.exec flags,
 * which the caller must look at afterwards.
 */
#include "system_menu/system_menu.h"

#include <algorithm>

#include "engine/control_flow.h"
#include "engine/labels.h"
#include "engine/text_format.h"
#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "program/window_procedure.h"
#include "sound/music.h"
#include "system_menu/confirm_prompt.h"
#include "system_menu/menu_lines.h"
#include "system_menu/slot_menu.h"
#include "text/lookback.h"
#include "text/text_window.h"
#include "waits/choice_wait.h"

namespace velkan {

namespace {

constexpr const char* kDefaultSaveMenuTitle = "＜セーブ＞";
constexpr const char* kDefaultLoadMenuTitle = "＜ロード＞";
constexpr const char* kDefaultSlotLabelPrefix = "しおり";

void waitForEitherClick(Engine& engine) {
    InputState& input = engine.input;
    for (;;) {
        menuWaitPass(engine);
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

// Unlike showWholeScene, which runs the window effect set in engine.effects, this one uses the
// instant effect over the full screen. The rectangle's far edges are inclusive, so a 640 x 480
// screen gives 0, 0, 639, 479.
void showSceneAtOnce(Engine& engine) {
    composeScene(engine);
    runEffect(engine, kEffectInstant,
              DirtyRect{0, 0, engine.screen.screenWidth - 1, engine.screen.screenHeight - 1});
}

// The menu closes without a change of game: the page comes back.
void closeMenu(Engine& engine) {
    restoreTextLayers(engine);
    showSceneAtOnce(engine);
}

// The scene without the text window until the next click.
void showWindowEraseView(Engine& engine) {
    TextState& text = engine.text;
    if (!text.textShown) return;
    const bool windowLayerWasOn = text.windowLayerOn;
    text.windowLayerOn = false;
    // The flag is up only while composeScene runs; windowLayerOn stays down through the click wait
    // and then gets its former value back, so a window that was off stays off.
    engine.menu.windowEraseView = true;
    composeScene(engine);
    engine.menu.windowEraseView = false;
    runEffect(engine, engine.effects.windowEffect, std::nullopt);
    waitForEitherClick(engine);
    text.windowLayerOn = windowLayerWasOn;
    showWholeScene(engine);
}

// Only asks for the reset: commandSystemcall, for one, calls resetGame after runSystemMenu has
// returned and menuMode is down again.
void stopForReset(Engine& engine) {
    stopAllPlayback(engine);
    engine.exec.resetRequested = true;
}

// The right-click subroutine stands in for the wait; `return` comes back to it.
void callRightClickSubroutine(Engine& engine) {
    engine.exec.rgosubPending = true;
    // The cursor is pushed before the jump, so that the return address is the wait's place in the
    // script and not the label's.
    pushReturnOffset(engine, engine.script.scriptCursor,
                     "rgosub処理のせいでスタックが溢れました。");
    jumpToLabel(engine, engine.menu.rgosubLabel);
}

void lookBack(Engine& engine, bool fromMenu) {
    showSceneAtOnce(engine);
    if (!fromMenu) {
        showLookback(engine);
        return;
    }
    restoreTextLayers(engine);
    if (showLookback(engine) == 0) showSceneAtOnce(engine);
}

// Asks for a slot and then whether to go on, until the player answers yes
// or cancels the list. True when a game was saved or loaded.
bool slotAction(Engine& engine, SlotMenuMode mode) {
    SystemMenuState& menu = engine.menu;
    for (;;) {
        engine.choices.menuBackgroundDrawn = false;
        clearTextLayers(engine);
        std::string label;
        const int slot = slotMenu(engine, mode, label);
        if (slot < 0) {
            closeMenu(engine);
            return false;
        }
        const char* question = mode == SlotMenuMode::Save ? "%sにセーブします。よろしいですか？"
                                                          : "%sをロードします。よろしいですか？";
        clearTextLayers(engine);
        if (confirmPrompt(engine, formatText(question, label.c_str())) != PromptAnswer::Yes)
            continue;
        if (mode == SlotMenuMode::Load) {
            // The list counts from 0 and the save slots from 1: the first row, slot 0, becomes 1.
            // After a successful load closeMenu is skipped, since it would bring back the text
            // layers of the page before the load.
            engine.exec.gameLoaded = menu.saveSlots.load(engine, slot + 1);
            // A refused file changed nothing: the game goes on where it was.
            if (!engine.exec.gameLoaded) closeMenu(engine);
            return engine.exec.gameLoaded;
        }
        menu.saveSlots.save(engine, slot + 1);
        closeMenu(engine);
        return true;
    }
}

// True when the player said no and the menu is to be shown again.
bool resetAction(Engine& engine, bool fromMenu) {
    engine.choices.menuBackgroundDrawn = false;
    clearTextLayers(engine);
    if (confirmPrompt(engine, "終了します。よろしいですか？") == PromptAnswer::Yes) {
        stopForReset(engine);
        return false;
    }
    // runMenu clears the prompt and shows its items again, so the layers stay saved; a direct call
    // has no menu to go back to and closes.
    if (fromMenu) return true;
    closeMenu(engine);
    return false;
}

// A No leaves the page as it was, as the other actions do.
void resetDialogAction(Engine& engine) {
    if (engine.host.askYesNo("タイトルに戻る", "タイトルに戻ります。よろしいですか？")) {
        stopForReset(engine);
        return;
    }
    closeMenu(engine);
}

// True when the menu is to be shown again.
bool carryOut(Engine& engine, int32_t action, bool fromMenu) {
    TextState& text = engine.text;
    switch (action) {
        case kActionLookback:
            lookBack(engine, fromMenu);
            return false;
        case kActionWindowErase:
            if (fromMenu) {
                restoreTextLayers(engine);
            } else {
                // runAction has put textShown down, and showWindowEraseView returns at once while
                // it is down.
                text.textShown = true;
            }
            showWindowEraseView(engine);
            return false;
        case kActionLoad:
            slotAction(engine, SlotMenuMode::Load);
            return false;
        case kActionSave:
            slotAction(engine, SlotMenuMode::Save);
            return false;
        case kActionReset:
            return resetAction(engine, fromMenu);
        case kActionSkip:
            windowProcedure(engine, HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0,
                                              kMenuSkipCommand});
            closeMenu(engine);
            return false;
        case kActionSaveDialog:
            runSaveDialog(engine, SlotMenuMode::Save);
            return false;
        case kActionLoadDialog:
            runSaveDialog(engine, SlotMenuMode::Load);
            return false;
        case kActionResetDialog:
            resetDialogAction(engine);
            return false;
        default:
            clearTextWindow(engine);
            text.windowLayerOn = text.textShown = false;
            return false;
    }
}

void runMenu(Engine& engine) {
    SystemMenuState& menu = engine.menu;
    for (;;) {
        clearTextLayers(engine);
        ChoiceTexts texts;
        // Items beyond the size of ChoiceTexts stay in the list but are not shown; chosen can
        // index the items directly because texts keeps their order.
        const size_t count = std::min(menu.menuItems.size(), texts.size());
        for (size_t i = 0; i < count; ++i) texts[i] = menu.menuItems[i].text;
        const int chosen = choiceWait(engine, int(count), 0, 0, texts);
        if (chosen < 0) {
            closeMenu(engine);
            return;
        }
        if (!carryOut(engine, menu.menuItems[size_t(chosen)].action, true)) return;
    }
}

// The order of the checks matters: the subroutine and lookback modes come first and take over even
// an action named by `systemcall`, which the one drops and the other replaces. Only past them does
// an action reach carryOut.
void runAction(Engine& engine, int action) {
    SystemMenuState& menu = engine.menu;
    const bool rightClick = action == kRightClickAction;
    if (menu.rightClickMode == kRightClickSubroutine) {
        if (rightClick) callRightClickSubroutine(engine);
        return;
    }
    if (menu.rightClickMode == kRightClickLookback) {
        showLookback(engine);
        return;
    }
    // Of the modes left, window erase is the one that gets here with a right click, as
    // runSystemMenu has turned kRightClickNothing away.
    if (rightClick && menu.rightClickMode != kRightClickMenu) {
        showWindowEraseView(engine);
        return;
    }
    // Has to come before any clearTextLayers, because closeMenu and the other ways back to the
    // page restore from this copy.
    backUpTextLayers(engine);
    engine.choices.menuBackgroundDrawn = false;
    engine.text.textShown = false;
    if (rightClick) {
        runMenu(engine);
    } else {
        carryOut(engine, action, false);
    }
}

// menuMode brackets one run, however it ends.
class MenuModeScope {
public:
    explicit MenuModeScope(SystemMenuState& menu) : menu_(menu) { menu_.menuMode = true; }
    ~MenuModeScope() { menu_.menuMode = false; }
    // A copy's destructor would put menuMode down while the first scope still runs.
    MenuModeScope(const MenuModeScope&) = delete;
    MenuModeScope& operator=(const MenuModeScope&) = delete;

private:
    SystemMenuState& menu_;
};

}  // namespace

void clearSystemMenuEntries(Engine& engine) {
    SystemMenuState& menu = engine.menu;
    menu.rightClickMode = kRightClickWindowErase;
    menu.menuItems.clear();
    menu.rgosubLabel.clear();
    menu.saveMenuTitle = kDefaultSaveMenuTitle;
    menu.loadMenuTitle = kDefaultLoadMenuTitle;
    menu.slotLabelPrefix = kDefaultSlotLabelPrefix;
}

void enableSystemMenu(Engine& engine) {
    engine.menu.rightClickEnabled = 1;
}

void runSystemMenu(Engine& engine, int action) {
    SystemMenuState& menu = engine.menu;
    const bool rightClick = action == kRightClickAction;
    // `rmode 0` and `roff` stop only right clicks; an action named by `systemcall` goes on.
    if (rightClick && (menu.rightClickMode == kRightClickNothing || menu.rightClickEnabled == 0)) {
        return;
    }
    // A second call during a run does nothing, so the single text layer backup is not overwritten
    // with the menu's own drawing.
    if (menu.menuMode) return;
    MenuModeScope scope(menu);
    runAction(engine, action);
}

void openLookbackAsRightClickMay(Engine& engine) {
    SystemMenuState& menu = engine.menu;
    // The mode has to be checked along with the list, because `roff` and `rgosub` change the mode
    // and leave the items of an earlier `rmenu` in place.
    const bool menuHoldsIt =
        menu.rightClickMode == kRightClickMenu &&
        std::any_of(menu.menuItems.begin(), menu.menuItems.end(),
                    [](const MenuItem& item) { return item.action == kActionLookback; });
    if (menu.rightClickMode != kRightClickLookback && !menuHoldsIt) return;
    if (menu.rightClickEnabled == 0 || menu.menuMode) return;
    MenuModeScope scope(menu);
    showLookback(engine);
}

}  // namespace velkan
