/*
 * Runs a list of texts from which the player picks one, for story choices and the system menu
 * alike; menu_ selects the sounds, colours, layout and animation. ChoiceList draws the texts once,
 * which also measures them, and then lives inside runInputLoop, which calls pass after each event
 * or deadline. Pointer moves change current_, the highlighted text, and a click takes whatever
 * current_ holds. Drawing has to come before any hit test of a story list, because rowStart_ and
 * hitWidth_ are filled by it.
 */
#include "waits/choice_wait.h"

#include <algorithm>
#include <array>
#include <vector>

#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"
#include "sound/music.h"
#include "system_menu/system_menu.h"
#include "waits/choice_text.h"
#include "waits/click_wait.h"
#include "waits/input_loop.h"
#include "waits/keyboard_focus.h"

namespace velkan {
namespace {

void playListSound(Engine& engine, const std::string& name) {
    if (!name.empty()) playWave(engine, name, false);
}

class ChoiceList : public InputWait {
public:
    // The texts are held by reference and have to outlive the wait. The clamp on count keeps the
    // indexes into rowStart_ in range.
    ChoiceList(Engine& engine, int count, int column, int row, const ChoiceTexts& texts)
        : engine_(engine),
          choices_(engine.choices),
          menu_(engine.menu.menuMode),
          count_(std::clamp(count, 0, int(kChoiceTableSize))),
          column_(column),
          texts_(texts),
          focus_(engine) {
        rowStart_[0] = row;
        overColour_ = menu_ ? choices_.menuOverColour : choices_.selectOverColour;
        normalColour_ = menu_ ? choices_.menuNormalColour : choices_.selectNormalColour;
        for (int i = 0; i < count_; ++i) {
            maxLength_ = std::max(maxLength_, int64_t(texts_[size_t(i)].size()));
        }
    }

    // The order matters: drawAll fills the rows and width that focusItems reads, and clicks are
    // discarded only after the list is on screen, so one made before the player could see it takes
    // nothing. The pointer move is posted last and highlights a text already under the pointer.
    int wait() {
        playListSound(engine_, menu_ ? menuSound(kMenuOpened) : selectSound(kSelectShown));
        engine_.exec.rgosubPending = false;
        // Neither mode could end a choice: left on, they would only eat the
        // player's first click.
        engine_.input.skipMode = engine_.input.autoMode = false;
        showScreen();
        drawAll();
        focus_.setItems(focusItems());
        discardPendingClicks(engine_);
        engine_.input.leftClickSeen = engine_.input.rightClickSeen = false;
        postPointerMove(engine_);
        return runInputLoop(engine_, menu_ ? Animation::Hold : Animation::Run, *this);
    }

private:
    const std::string& selectSound(SelectSound sound) const {
        return choices_.selectSounds[size_t(sound)];
    }
    const std::string& menuSound(MenuSound sound) const {
        return choices_.menuSounds[size_t(sound)];
    }

    void showScreen() {
        TextState& text = engine_.text;
        if (menu_) {
            showMenuScreen(engine_);
            text.windowLayerOn = true;
            return;
        }
        // Read before composing: a window that was already shown is refreshed at once, and only
        // one that was hidden opens with its window effect.
        const bool wasShown = text.textShown;
        text.windowLayerOn = true;
        composeScene(engine_);
        runEffect(engine_, wasShown ? Effect{kEffectInstant, 0, {}} : engine_.effects.windowEffect,
                  std::nullopt);
    }

    // The menu's list is centred; its width follows the longest text.
    int64_t menuHalfWidth() const {
        // Length is in bytes, two to a cell, so a quarter of length times pitch is half the width.
        // For 12 bytes at pitch 24 that is 288 >> 2 = 72, making the list 144 pixels wide, or 6
        // cells.
        return int64_t(uint32_t(maxLength_ * choices_.menuLook.menuPitchX) >> 2);
    }
    int64_t menuLeft() const { return engine_.screen.screenWidth / 2 - menuHalfWidth(); }
    // Text count_ / 2 starts at the middle of the screen. With 5 texts, height 480 and pitch 30,
    // text 0 starts at 240 - 2 * 30 = 180 and text 2 at 240.
    int64_t menuTop(int i) const {
        return engine_.screen.screenHeight / 2 -
               int64_t(count_ / 2 - i) * choices_.menuLook.menuPitchY;
    }

    ChoicePlace placeOf(int i) const {
        if (menu_) return ChoicePlace{true, int32_t(menuLeft()), int32_t(menuTop(i))};
        return ChoicePlace{false, column_, rowStart_[size_t(i)]};
    }

    void drawAll() {
        for (int i = 0; i < count_; ++i) {
            ChoicePlace place = placeOf(i);
            hitWidth_ = std::max(hitWidth_, draw(i, normalColour_, place));
            // Drawing has moved place to the row after this text, wrapped lines included, and that
            // is where the next text starts. The last text writes entry count_, hence the one
            // extra element in the array.
            if (!menu_) rowStart_[size_t(i) + 1] = place.y;
        }
    }

    int draw(int i, int32_t colour, ChoicePlace& place) {
        return drawChoiceText(engine_, texts_[size_t(i)], place, colour);
    }
    // An index of -1 stands for no text, so callers may pass current_ unchecked. The place is a
    // copy, and rowStart_ stays as drawAll left it.
    void redraw(int i, int32_t colour) {
        if (i < 0) return;
        ChoicePlace place = placeOf(i);
        draw(i, colour, place);
    }

    // Where text j counts as pointed at, right and bottom outside; a story
    // choice's left edge is outside, its right edge inside.
    struct HitArea {
        int64_t left, top, right, bottom;
    };
    HitArea hitArea(int j) const {
        if (menu_) {
            return {menuLeft(), menuTop(j), engine_.screen.screenWidth / 2 + menuHalfWidth(),
                    menuTop(j + 1)};
        }
        // All story texts share the width of the longest. With textX 100, column 2, pitch 24 and 5
        // cells, left is 148 and the area takes pixels 149 to 268. Top and bottom come from
        // neighbouring row starts, so each line of a wrapped text counts.
        const TextWindow& window = engine_.text.window;
        const int64_t left = window.textX + int64_t(column_) * window.pitchX;
        return {left + 1, window.textY + int64_t(rowStart_[size_t(j)]) * window.pitchY,
                left + int64_t(hitWidth_) * window.pitchX + 1,
                window.textY + int64_t(rowStart_[size_t(j) + 1]) * window.pitchY};
    }

    // The last of overlapping texts wins.
    int hitAt(int64_t mx, int64_t my) const {
        int hit = -1;
        for (int j = 0; j < count_; ++j) {
            const HitArea area = hitArea(j);
            if (area.left <= mx && mx < area.right && area.top <= my && my < area.bottom) hit = j;
        }
        return hit;
    }

    std::vector<FocusItem> focusItems() const {
        std::vector<FocusItem> items;
        for (int j = 0; j < count_; ++j) {
            const HitArea area = hitArea(j);
            items.push_back(FocusItem{clampedRect(area.left, area.top, area.right, area.bottom),
                                      texts_[size_t(j)]});
        }
        return items;
    }

    // Redrawn only when the text under the pointer changes.
    void follow(int mx, int my) {
        const int hit = hitAt(mx, my);
        if (hit == current_) return;
        if (hit != -1) {
            playListSound(engine_, menu_ ? menuSound(kMenuPointed) : selectSound(kSelectPointed));
        }
        // The old text goes back to normal before the new one is highlighted. When the pointer
        // leaves the list, hit is -1: no sound plays and only this redraw has an effect.
        redraw(current_, normalColour_);
        current_ = hit;
        redraw(current_, overColour_);
    }

    std::optional<int> pass(const std::optional<HostEvent>& event) override {
        InputState& input = engine_.input;
        if (focus_.follow(event) == FocusStep::PointerMoved) follow(input.mouseX, input.mouseY);
        // A click beside the texts is used up here without ending the wait. The flag has to be
        // cleared, or it would take the next text the pointer reaches.
        if (input.leftClickSeen) {
            input.leftClickSeen = false;
            if (current_ != -1) {
                playListSound(engine_, menu_ ? menuSound(kMenuTaken) : selectSound(kSelectTaken));
                redraw(current_, normalColour_);
                return current_;
            }
        }
        if (input.rightClickSeen) {
            input.rightClickSeen = false;
            return rightClick();
        }
        return std::nullopt;
    }

    // After the right-click action the pointer has to show again what it
    // points at: Space must not take a text highlighted before.
    std::optional<int> rightClick() {
        if (menu_) playListSound(engine_, menuSound(kMenuCancelled));
        redraw(current_, normalColour_);
        current_ = -1;
        // Setting the items again also drops the keyboard focus, which would otherwise outlast the
        // cleared highlight.
        focus_.setItems(focusItems());
        if (menu_) return -1;
        ExecutionState& exec = engine_.exec;
        // Set before the action runs, so that a subroutine it starts finds the kind of wait to
        // resume.
        exec.rgosubResumeKind = RgosubResumeKind::Choice;
        runSystemMenu(engine_, kRightClickAction);
        // Each of these means the game continues somewhere other than this list. Otherwise the
        // empty result keeps the loop waiting.
        if (engine_.menu.rightClickMode == kRightClickSubroutine || exec.resetRequested ||
            exec.gameLoaded) {
            return -1;
        }
        return std::nullopt;
    }

    Engine& engine_;
    ChoiceState& choices_;
    const bool menu_;
    const int count_;
    const int column_;
    const ChoiceTexts& texts_;
    int32_t overColour_ = 0;
    int32_t normalColour_ = 0;
    int64_t maxLength_ = 0;
    int hitWidth_ = 0;
    int current_ = -1;
    // Text i covers the rows from entry i up to, but not including, entry i + 1; entry 0 is the
    // caller's row. The menu computes its positions instead.
    std::array<int32_t, kChoiceTableSize + 1> rowStart_{};
    KeyboardFocus focus_;
};

}  // namespace

// With a count of 0 no click can hit a text, so only the right-click path ends the wait.
int choiceWait(Engine& engine, int count, int column, int row, const ChoiceTexts& texts) {
    return ChoiceList(engine, count, column, row, texts).wait();
}

}  // namespace velkan
