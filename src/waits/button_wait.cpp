/*
 * Runs the two modal waits of the script, one on the button table and one on the links in the
 * story text. Each wait is a short-lived InputWait object: wait() settles the input flags and the
 * screen, then hands itself to runInputLoop, which works through pass() until there is a result.
 * Pointer moves go to follow(), which keeps highlighted_ and redraws only when it changes; clicks
 * are then scored against highlighted_. Both waits use engine.buttons.buttonPicture, but
 * differently: the button wait reads highlighted looks from it, while the link wait replaces it
 * with a copy of the screen and releases it at the end.
 */
#include "waits/button_wait.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "graphics/sprites/sprites.h"
#include "persist/persistent_files.h"
#include "program/engine.h"
#include "program/window_procedure.h"
#include "speech/story_speech.h"
#include "text/text_window.h"
#include "waits/choice_text.h"
#include "waits/click_wait.h"
#include "waits/input_loop.h"
#include "waits/keyboard_focus.h"

namespace velkan {
namespace {

enum class ButtonKind { Sprite, ChoiceText, Picture };

// The order of the tests matters: with both sources negative the entry is a sprite button. So srcX
// -3 with srcY 0 is a choice text, and srcX -3 with srcY -1 is a sprite.
ButtonKind kindOf(const ButtonEntry& entry) {
    if (entry.srcY < 0) return ButtonKind::Sprite;
    if (entry.srcX < 0) return ButtonKind::ChoiceText;
    return ButtonKind::Picture;
}

// The 64-bit parameters keep x + width from overflowing before the clamp: 2000000000 + 2000000000
// fits here but not in int32_t. The right and bottom edges of the result are exclusive.
Rect areaOf(const Engine& engine, int64_t x, int64_t y, int64_t width, int64_t height) {
    return cutToScreen(engine, clampedRect(x, y, x + width, y + height));
}

void showAtOnce(Engine& engine, std::optional<DirtyRect> area) {
    runEffect(engine, Effect{kEffectInstant, 0, {}}, area);
}

// The sprite a sprite button shows; the table's commands checked its number.
Sprite& spriteOf(Engine& engine, const ButtonEntry& entry) {
    // The table stores sprite n as -1 - n, so that sprite 0 can be told from a picture source of
    // 0: srcY -1 gives sprite 0, srcY -5 gives sprite 4.
    return engine.sprites.spriteTable[size_t(-1 - int64_t(entry.srcY))];
}

void showSprite(Engine& engine, const ButtonEntry& entry, int32_t cell) {
    Sprite& sprite = spriteOf(engine, entry);
    sprite.visible = 1;
    sprite.picture.cell = cell;
    markPictureDirty(engine, sprite.picture, sprite.x, sprite.y);
    // Taken by value, so the composition and the effect cover the same area whatever becomes of
    // the screen's own dirty rectangle in between.
    const DirtyRect dirty = engine.screen.dirtyRect;
    composeScene(engine, dirty);
    showAtOnce(engine, dirty);
}

// Where the source lies outside the button picture the screen keeps its pixels.
void copyFromButtonPicture(Engine& engine, const ButtonEntry& entry) {
    const Picture& source = engine.buttons.buttonPicture;
    Picture& front = engine.screen.frontBuffer;
    const Rect area = areaOf(engine, entry.x, entry.y, entry.width, entry.height);
    // Without a button picture the highlight changes nothing on the screen.
    if (!source.hasImage()) return;
    for (int y = area.top; y < area.bottom; ++y) {
        // The offset is measured from the entry, not from the cut area, so a button partly off the
        // screen stays aligned with its source. With entry.y -10 and srcY 40, the first visible
        // row 0 reads source row 50.
        const int64_t sourceY = int64_t(entry.srcY) + (y - int64_t(entry.y));
        if (sourceY < 0 || sourceY >= source.height) continue;
        uint8_t* row = front.row(y);
        for (int x = area.left; x < area.right; ++x) {
            const int64_t sourceX = int64_t(entry.srcX) + (x - int64_t(entry.x));
            if (sourceX < 0 || sourceX >= source.width) continue;
            const PaletteEntry colour = colourAt(source, int(sourceX), int(sourceY));
            uint8_t* pixel = row + x * kBytesPerPixel;
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
        }
    }
    showOnWindow(engine, area);
}

// The highlight is drawn into the front buffer only. The scene buffer still holds the normal look,
// which is why copying the same area back from it removes the highlight.
void showPicture(Engine& engine, const ButtonEntry& entry, bool highlighted) {
    if (highlighted) {
        copyFromButtonPicture(engine, entry);
        return;
    }
    const Rect area = areaOf(engine, entry.x, entry.y, entry.width, entry.height);
    copyArea(engine.screen.sceneBuffer, engine.screen.frontBuffer, area);
    showOnWindow(engine, area);
}

void showChoiceText(Engine& engine, const ButtonEntry& entry, bool highlighted) {
    const ChoiceState& choices = engine.choices;
    // The text is drawn at the entry's corner. Its index is coded like a sprite number: srcX -1 is
    // text 0, srcX -3 is text 2.
    ChoicePlace place{true, entry.x, entry.y};
    drawChoiceText(engine, choices.cselTexts[size_t(-1 - int64_t(entry.srcX))], place,
                   highlighted ? choices.selectOverColour : choices.selectNormalColour);
}

void showLook(Engine& engine, const ButtonEntry& entry, bool highlighted) {
    switch (kindOf(entry)) {
        case ButtonKind::Sprite:
            showSprite(engine, entry, highlighted ? 1 : 0);
            break;
        case ButtonKind::ChoiceText:
            showChoiceText(engine, entry, highlighted);
            break;
        case ButtonKind::Picture:
            showPicture(engine, entry, highlighted);
            break;
    }
}

// The state of one wait on the button table. choiceMode_ outranks textMode_: with both set the
// text window stays, but automatic mode, autoclick and skip mode do not end the wait.
class ButtonScreen : public InputWait {
public:
    ButtonScreen(Engine& engine, bool textMode, bool choiceMode)
        : engine_(engine),
          buttons_(engine.buttons),
          textMode_(textMode),
          choiceMode_(choiceMode),
          focus_(engine) {}

    // Stale input is dropped before the buttons appear, so an old click cannot choose one. The
    // posted pointer move lets a button already under the pointer light up without the mouse being
    // touched. The clock is read after the drawing, so the time limit does not include it.
    int wait() {
        if (!buttons_.keepWindowOnButtons && !textMode_ && !choiceMode_) hideTextWindow(engine_);
        takeEarlyInput();
        showNormalLooks();
        focus_.setItems(focusItems());
        postPointerMove(engine_);
        t0_ = engine_.host.clock().nowMs();
        return runInputLoop(engine_, Animation::Run, *this);
    }

private:
    // A click given before the wait does not count; one that ends the
    // automatic modes of a text wait still does that.
    void takeEarlyInput() {
        Host& host = engine_.host;
        InputState& input = engine_.input;
        host.gatherEvents();
        // A plain text wait keeps skip mode, because pass() ends the wait on it.
        if (!textMode_ || choiceMode_) input.skipMode = false;
        if (choiceMode_) host.takeQueued(EventKind::MenuCommand, MouseButton::Left);
        if (textMode_ && !choiceMode_) {
            for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
                // Either button's release switches both modes off. This has to look at the queue
                // before the lines below empty it.
                if (host.takeQueued(EventKind::ButtonUp, button)) {
                    input.autoMode = input.skipMode = false;
                }
            }
        }
        discardPendingClicks(engine_);
        // The call itself removes the event, so the empty body drains every queued right release.
        while (host.takeQueued(EventKind::ButtonUp, MouseButton::Right)) {
        }
        pumpMessage(engine_);
        // Cleared last, since the message pumped just before may still have set one of the flags.
        input.leftClickSeen = input.rightClickSeen = false;
    }

    // Sprites first, in one composition, then the choice texts over them.
    void showNormalLooks() {
        bool spritesMarked = false;
        for (int k = 0; k < buttons_.buttonCount; ++k) {
            const ButtonEntry& entry = button(k);
            if (kindOf(entry) != ButtonKind::Sprite) continue;
            Sprite& sprite = spriteOf(engine_, entry);
            sprite.visible = 1;
            sprite.picture.cell = 0;
            markPictureDirty(engine_, sprite.picture, sprite.x, sprite.y);
            spritesMarked = true;
        }
        // Without sprite buttons nothing is composed and the screen stays as it is.
        if (spritesMarked) {
            const DirtyRect dirty = engine_.screen.dirtyRect;
            composeScene(engine_, dirty);
            showAtOnce(engine_, dirty);
        }
        for (int k = 0; k < buttons_.buttonCount; ++k) {
            const ButtonEntry& entry = button(k);
            if (kindOf(entry) != ButtonKind::ChoiceText) continue;
            showChoiceText(engine_, entry, false);
            choiceTextsDrawn_ = true;
        }
    }

    // The mask is an inclusive upper bound: with a mask of 3, buttons 1 to 3 are dead and 4 is
    // live.
    bool masked(const ButtonEntry& entry) const { return entry.number <= buttons_.buttonMask; }

    // Masked buttons cannot be pointed at; a choice text's button is its text.
    std::vector<FocusItem> focusItems() const {
        // Skipped entries leave no gap, so a position in this list is not an index into the button
        // table.
        std::vector<FocusItem> items;
        for (int k = 0; k < buttons_.buttonCount; ++k) {
            const ButtonEntry& entry = button(k);
            if (masked(entry)) continue;
            std::string text;
            if (kindOf(entry) == ButtonKind::ChoiceText) {
                text = engine_.choices.cselTexts[size_t(-1 - int64_t(entry.srcX))];
            } else if (kindOf(entry) == ButtonKind::Sprite) {
                text = textOfPicture(engine_, spriteOf(engine_, entry).picture);
            }
            // The entry's right and bottom are inclusive and the rectangle's are not: x 10 with
            // right 19 becomes 10 to 20. Widening comes before the + 1, so the largest int32_t
            // does not overflow. Picture buttons pass an empty text.
            items.push_back(FocusItem{
                clampedRect(entry.x, entry.y, int64_t(entry.right) + 1, int64_t(entry.bottom) + 1),
                std::move(text)});
        }
        return items;
    }

    // The button defined last wins where buttons overlap; masked numbers
    // are never hit.
    void follow(int mx, int my) {
        // An index into the table, not a button number. The loop runs on after a match, so if
        // entries 0 and 2 both contain the point, 2 is kept.
        int hit = -1;
        for (int k = 0; k < buttons_.buttonCount; ++k) {
            const ButtonEntry& entry = button(k);
            if (!masked(entry) && entry.x <= mx && mx <= entry.right && entry.y <= my &&
                my <= entry.bottom) {
                hit = k;
            }
        }
        if (hit == highlighted_) return;
        // The old button goes back to normal before the new one lights up; in the other order,
        // overlapping buttons would have the new highlight painted over.
        if (highlighted_ != -1) showLook(engine_, button(highlighted_), false);
        if (hit != -1) showLook(engine_, button(hit), true);
        highlighted_ = hit;
    }

    const ButtonEntry& button(int k) const { return buttons_.buttonTable[size_t(k)]; }

    // The move is handled before the clicks, so a click counts for the button now under the
    // pointer. Clicks come before the time checks, so a click seen in the same pass as the time
    // limit wins.
    std::optional<int> pass(const std::optional<HostEvent>& event) override {
        InputState& input = engine_.input;
        const uint32_t now = engine_.host.clock().nowMs();
        if (focus_.follow(event) == FocusStep::PointerMoved) follow(input.mouseX, input.mouseY);
        if (input.leftClickSeen) {
            input.leftClickSeen = false;
            return clicked(now, highlighted_ == -1 ? 0 : button(highlighted_).number);
        }
        if (input.rightClickSeen) {
            input.rightClickSeen = false;
            // Repainting takes the highlight of picture buttons away.
            if (!buttons_.keepWindowOnButtons) showAtOnce(engine_, std::nullopt);
            return clicked(now, kButtonRightClicked);
        }
        // Autoclick outranks skip mode: with both on, the wait lasts until autoClickTime. These
        // endings return directly, not through clicked(), so buttonElapsed is not written.
        if (textMode_ && !choiceMode_) {
            if (input.autoMode && autoModeEnds(engine_, t0_, now)) return 0;
            // The unsigned difference stays right when the millisecond counter wraps: from
            // 4294967290 to 10 is 16 ms.
            if (input.autoClick && now - t0_ >= uint32_t(engine_.waits.autoClickTime)) return 0;
            if (!input.autoClick && input.skipMode) return 0;
        }
        return timeChecks(now);
    }

    // The time checks look once their moment has passed.
    void addDeadlines(Deadline& deadline) override {
        if (firstSecond_) deadline.after(t0_, int64_t(kPersistAfterMs) + 1);
        if (buttons_.buttonTimeout > kNoButtonTimeout) {
            // The + 1 matches the strict comparison in timeChecks(): with a limit of 500 the check
            // fails at 500 ms and first holds at 501, so waking at 500 would be too early.
            deadline.after(t0_, int64_t(uint32_t(buttons_.buttonTimeout)) + 1);
        }
        // The same condition as in pass(). The two must change together, or the loop is not woken
        // for an ending that pass() would report.
        if (!textMode_ || choiceMode_) return;
        const InputState& input = engine_.input;
        // Past its time, automatic mode waits for a sound's end, an event.
        const uint32_t now = engine_.host.clock().nowMs();
        if (input.autoMode && now - t0_ < uint64_t(autoModeSpan(engine_))) {
            deadline.after(t0_, autoModeSpan(engine_));
        }
        // No + 1 here, because pass() compares with >= and ends at exactly this moment.
        if (input.autoClick) deadline.after(t0_, engine_.waits.autoClickTime);
        if (!input.autoClick && input.skipMode) deadline.dueNow();
    }

    // The common end of both clicks. Choice texts this wait drew are wiped with the text page
    // unless the caller asked to keep them, and the time since t0_ is stored in milliseconds.
    int clicked(uint32_t now, int result) {
        if (choiceTextsDrawn_ && !choiceMode_) clearTextPage(engine_);
        buttons_.buttonElapsed = int32_t(now - t0_);
        return result;
    }

    // The persistent state is written once per wait after kPersistAfterMs, and again when the time
    // limit runs out. On a timeout the stored time is the limit itself, not the measured time: a
    // limit of 3000 noticed at 3017 stores 3000.
    std::optional<int> timeChecks(uint32_t now) {
        if (firstSecond_ && now - t0_ > kPersistAfterMs) {
            writePersistentState(engine_);
            firstSecond_ = false;
        }
        if (buttons_.buttonTimeout > kNoButtonTimeout &&
            now - t0_ > uint32_t(buttons_.buttonTimeout)) {
            writePersistentState(engine_);
            buttons_.buttonElapsed = buttons_.buttonTimeout;
            return kButtonTimedOut;
        }
        return std::nullopt;
    }

    Engine& engine_;
    ButtonState& buttons_;
    const bool textMode_;
    const bool choiceMode_;
    // Index into buttonTable of the button shown highlighted, -1 for none.
    int highlighted_ = -1;
    bool choiceTextsDrawn_ = false;
    // True until this wait has made its first write of the persistent state; it also stops
    // addDeadlines() asking for that moment again.
    bool firstSecond_ = true;
    uint32_t t0_ = 0;
    KeyboardFocus focus_;
};

// The screen as it was, kept in the button picture to take underlines away.
void keepScreenCopy(Engine& engine) {
    Picture& copy = engine.buttons.buttonPicture;
    const ScreenState& screen = engine.screen;
    // Whatever button picture was loaded is given up here. The copy has the size of the screen, so
    // unhighlight() can use the same coordinates in both.
    releasePicture(copy);
    createImage(copy, screen.screenWidth, screen.screenHeight);
    copy.bits = screen.frontBuffer.bits;
}

// The state of one wait on the text links. It sets no deadlines of its own and pass() ends only on
// a click, so it can last indefinitely.
class LinkScreen : public InputWait {
public:
    explicit LinkScreen(Engine& engine) : engine_(engine), text_(engine.text), focus_(engine) {}

    int wait() {
        InputState& input = engine_.input;
        input.skipMode = false;
        discardPendingClicks(engine_);
        input.leftClickSeen = input.rightClickSeen = false;
        // Has to come before the first underline is drawn, or the underline would be part of the
        // copy and could not be taken away.
        keepScreenCopy(engine_);
        focus_.setItems(focusItems());
        postPointerMove(engine_);
        const int result = runInputLoop(engine_, Animation::Run, *this);
        // Composing and showing the whole scene removes an underline still on the screen. Only
        // then is the copy released, which leaves the button picture empty.
        composeScene(engine_);
        showAtOnce(engine_, std::nullopt);
        releasePicture(engine_.buttons.buttonPicture);
        return result;
    }

private:
    Rect areaOf(int k) const {
        const TextLink& link = text_.textLinks[size_t(k)];
        // endX is exclusive and the height is one line pitch. The qualified name is needed because
        // this member hides the free function.
        return velkan::areaOf(engine_, link.startX, link.startY, int64_t(link.endX) - link.startX,
                              text_.window.pitchY);
    }

    std::vector<FocusItem> focusItems() const {
        std::vector<FocusItem> items;
        for (int k = 0; k < text_.textLinkCount; ++k) {
            const TextLink& link = text_.textLinks[size_t(k)];
            items.push_back(FocusItem{clampedRect(link.startX, link.startY, link.endX,
                                                  int64_t(link.startY) + text_.window.pitchY),
                                      link.text});
        }
        return items;
    }

    void unhighlight(int k) {
        const Rect area = areaOf(k);
        copyArea(engine_.buttons.buttonPicture, engine_.screen.frontBuffer, area);
        showOnWindow(engine_, area);
    }

    // Draws a line one pixel high near the foot of the text row. A link from x 100 to endX 180 at
    // y 50 with pitch 30 gets row 78, columns 100 to 178.
    void underline(int k) {
        const TextLink& link = text_.textLinks[size_t(k)];
        const Rect row =
            velkan::areaOf(engine_, link.startX, int64_t(link.startY) + text_.window.pitchY - 2,
                           int64_t(link.endX) - 1 - link.startX, 1);
        const int32_t colour = text_.linkColour;
        for (int x = row.left; x < row.right; ++x) {
            for (int y = row.top; y < row.bottom; ++y) {
                uint8_t* pixel = engine_.screen.frontBuffer.row(y) + x * kBytesPerPixel;
                // Pixels are stored blue first and the colour has blue in its low byte, so
                // 0xFF8000 is written as 0, 128, 255.
                pixel[0] = uint8_t(colour);
                pixel[1] = uint8_t(colour >> 8);
                pixel[2] = uint8_t(colour >> 16);
            }
        }
        showOnWindow(engine_, areaOf(k));
    }

    void follow(int mx, int my) {
        int hit = -1;
        const int64_t pitchY = text_.window.pitchY;
        for (int k = 0; k < text_.textLinkCount; ++k) {
            const TextLink& link = text_.textLinks[size_t(k)];
            // Both comparisons are inclusive, hence the - 1: endX 180 is hit up to 179, and startY
            // 50 with pitch 30 up to 79. As with buttons, the last match wins.
            if (link.startX <= mx && mx <= int64_t(link.endX) - 1 && link.startY <= my &&
                my <= link.startY + pitchY - 1) {
                hit = k;
            }
        }
        if (hit == highlighted_) return;
        if (highlighted_ != -1) unhighlight(highlighted_);
        if (hit != -1) underline(hit);
        highlighted_ = hit;
    }

    // A right click needs no repainting here, since wait() redraws the scene after either result.
    std::optional<int> pass(const std::optional<HostEvent>& event) override {
        InputState& input = engine_.input;
        if (focus_.follow(event) == FocusStep::PointerMoved) follow(input.mouseX, input.mouseY);
        if (input.leftClickSeen) {
            input.leftClickSeen = false;
            return highlighted_ == -1 ? 0 : text_.textLinks[size_t(highlighted_)].number;
        }
        if (input.rightClickSeen) {
            input.rightClickSeen = false;
            return kButtonRightClicked;
        }
        return std::nullopt;
    }

    Engine& engine_;
    TextState& text_;
    // Index into textLinks of the underlined link, -1 for none; pass() turns it into the link's
    // number.
    int highlighted_ = -1;
    KeyboardFocus focus_;
};

}  // namespace

int buttonWait(Engine& engine, bool textMode, bool choiceMode) {
    return ButtonScreen(engine, textMode, choiceMode).wait();
}

int linkWait(Engine& engine) {
    return LinkScreen(engine).wait();
}

}  // namespace velkan
