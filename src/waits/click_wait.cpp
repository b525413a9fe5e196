/*
 * Holds the game until the player clicks, or until skip mode, automatic mode or automatic clicking
 * ends the wait, while animating a cursor over the finished screen. waitForClick clears old input,
 * saves the pixels under the cursor and enters waitLoop, which sleeps until the next event or the
 * moment computed by nextLook. The cursor is drawn directly into frontBuffer, so the saved pixels
 * have to be put back before each new cell and at the end. clickWaitKind ties these steps
 * together: it selects the cursor picture, and None means there is no cursor to save, draw or
 * restore.
 */
#include "waits/click_wait.h"

#include <algorithm>
#include <cstring>

#include "graphics/loading/picture_loader.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/cell_animation.h"
#include "graphics/sprites/sprites.h"
#include "persist/persistent_files.h"
#include "program/engine.h"
#include "program/event_wait.h"
#include "program/window_procedure.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "system_menu/system_menu.h"

namespace velkan {
namespace {

struct CursorArea {
    int width = 0;  // one cell; an alpha-masked cell is half picture, half mask
    int height = 0;
};

// Cells lie side by side: a picture 256 wide with 4 cells gives 64, and 32 when half of each cell
// is its mask. A cellCount of 0 counts as a single cell, which also avoids dividing by zero.
CursorArea cursorArea(const Picture& cursor) {
    int width = cursor.cellCount > 0 ? cursor.width / cursor.cellCount : cursor.width;
    if (cursor.transMode == kTransAlphaMask) width /= 2;
    return {width, cursor.height};
}

Picture& currentCursor(Engine& engine) {
    return engine.waits.cursorPictures[cursorIndex(engine.waits.clickWaitKind)];
}

// One pixel wider and higher than the cell, matching the size saveCursorBackground gives the saved
// picture.
Rect savedArea(const Engine& engine, const CursorArea& area) {
    const WaitState& waits = engine.waits;
    return Rect{waits.cursorX, waits.cursorY, waits.cursorX + area.width + 1,
                waits.cursorY + area.height + 1};
}

// Copies between frontBuffer at the cursor and the saved picture, for the
// part that lies on the screen.
void copyCursorArea(Engine& engine, bool save) {
    WaitState& waits = engine.waits;
    Picture& front = engine.screen.frontBuffer;
    Picture& saved = waits.cursorBackground;
    // Both bounds are columns of the saved picture. At cursorX -10 copying starts at column 10; at
    // cursorX 620 on a screen 640 wide it stops before column 20.
    const int64_t left = std::max<int64_t>(0, -int64_t(waits.cursorX));
    const int64_t right = std::min<int64_t>(saved.width, int64_t(front.width) - waits.cursorX);
    if (left >= right) return;
    const size_t bytes = size_t(right - left) * kBytesPerPixel;
    for (int y = 0; y < saved.height; ++y) {
        const int64_t screenY = int64_t(waits.cursorY) + y;
        if (screenY < 0 || screenY >= front.height) continue;
        uint8_t* screenPixels = front.row(int(screenY)) + (waits.cursorX + left) * kBytesPerPixel;
        uint8_t* savedPixels = saved.row(y) + left * kBytesPerPixel;
        if (save) {
            std::memcpy(savedPixels, screenPixels, bytes);
        } else {
            std::memcpy(screenPixels, savedPixels, bytes);
        }
    }
}

void saveCursorBackground(Engine& engine) {
    CursorArea area = cursorArea(currentCursor(engine));
    // The picture needs its size before the copy, which takes its width and height from it.
    createImage(engine.waits.cursorBackground, area.width + 1, area.height + 1);
    copyCursorArea(engine, true);
}

void restoreCursorBackground(Engine& engine) {
    copyCursorArea(engine, false);
    CursorArea area = cursorArea(currentCursor(engine));
    showTextOnWindow(engine, savedArea(engine, area));
    // Cleared last, because currentCursor above still needs the kind to find the picture.
    engine.waits.clickWaitKind = ClickWaitKind::None;
}

// The cursor is drawn only when its cell changes, over the saved area.
void animateCursor(Engine& engine) {
    Picture& cursor = currentCursor(engine);
    if (!advanceCell(cursor, engine.host.clock().nowMs())) return;
    WaitState& waits = engine.waits;
    CursorArea area = cursorArea(cursor);
    // Without putting the background back first, the new cell would be drawn over the previous one
    // and show it wherever the new cell is transparent.
    copyCursorArea(engine, false);
    ClipRect clip{waits.cursorX, waits.cursorY, waits.cursorX + area.width - 1,
                  waits.cursorY + area.height - 1};
    drawPicture(engine, cursor, engine.screen.frontBuffer, clip, waits.cursorX, waits.cursorY);
    showTextOnWindow(engine, savedArea(engine, area));
}

// When the wait has to look again: input already seen ends it now; the
// first second, automatic mode, automatic clicking and the cursor at their
// moments. Past its time, automatic mode waits for a sound's end, an event.
Deadline nextLook(Engine& engine, uint32_t t0, bool firstSecond) {
    const InputState& input = engine.input;
    const WaitState& waits = engine.waits;
    const uint32_t now = engine.host.clock().nowMs();
    Deadline next(now);
    // One millisecond more than the limit, because waitLoop tests with a strict greater-than and
    // would otherwise wake just too early.
    if (firstSecond) next.after(t0, int64_t(kPersistAfterMs) + 1);
    if (input.autoMode && now - t0 < uint64_t(autoModeSpan(engine))) {
        next.after(t0, autoModeSpan(engine));
    }
    // With automatic clicking on, waitLoop leaves the input flags unread. Making them due here
    // would wake it over and over without ending anything.
    if (input.autoClick) {
        next.after(t0, uint32_t(waits.autoClickTime));
    } else if (input.leftClickSeen || input.skipMode || input.rightClickSeen) {
        next.dueNow();
    }
    if (waits.clickWaitKind != ClickWaitKind::None) addNextCellChange(currentCursor(engine), next);
    return next;
}

// The wheel turned towards the player is a click; turned away, or Page Up,
// opens the lookback where the right click may.
void readWheelAndPageUp(Engine& engine, const std::optional<HostEvent>& event) {
    if (!event) return;
    const bool wheel = event->kind == EventKind::Wheel;
    if (wheel && event->code < 0) {
        const PointerPosition at = engine.host.pointerPosition();
        // Passed on as a left button release at the pointer, so the wheel takes the same path
        // through windowProcedure as a real click.
        windowProcedure(engine, HostEvent{EventKind::ButtonUp, MouseButton::Left, at.x, at.y, 0});
        return;
    }
    const bool pageUp = event->kind == EventKind::KeyDown && Key(event->code) == Key::PageUp;
    if ((wheel && event->code > 0) || pageUp) openLookbackAsRightClickMay(engine);
}

// True when the player's input ended the wait; false when the right-click
// action took the game elsewhere.
enum class WaitEnd { Ended, Elsewhere };

// A subroutine shows the wait again when it returns, so the cursor goes
// before it starts.
bool rightClickTakesElsewhere(Engine& engine) {
    if (engine.menu.rightClickMode == kRightClickSubroutine &&
        engine.waits.clickWaitKind != ClickWaitKind::None) {
        restoreCursorBackground(engine);
    }
    runSystemMenu(engine, kRightClickAction);
    return engine.menu.rightClickMode == kRightClickSubroutine || engine.exec.resetRequested ||
           engine.exec.gameLoaded;
}

// The checks by time come before the sleep and the checks of input after it, so a wait whose time
// is already up ends without waiting for an event. Elapsed times are unsigned differences, which
// stay right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10 is 32.
WaitEnd waitLoop(Engine& engine) {
    InputState& input = engine.input;
    WaitState& waits = engine.waits;
    Clock& clock = engine.host.clock();
    uint32_t t0 = clock.nowMs();
    bool firstSecond = true;
    for (;;) {
        uint32_t now = clock.nowMs();
        // Done once in each wait that lasts long enough; quick clicks through the text do not
        // write the state every time.
        if (firstSecond && now - t0 > kPersistAfterMs) {
            writePersistentState(engine);
            firstSecond = false;
        }
        if (input.autoMode && autoModeEnds(engine, t0, now)) return WaitEnd::Ended;
        if (input.autoClick && now - t0 >= uint32_t(waits.autoClickTime)) return WaitEnd::Ended;
        const auto event = waitForNextEvent(engine, nextLook(engine, t0, firstSecond));
        if (!input.autoClick) {
            readWheelAndPageUp(engine, event);
            if (input.leftClickSeen) {
                input.leftClickSeen = false;
                return WaitEnd::Ended;
            }
            if (input.skipMode) return WaitEnd::Ended;
            if (input.rightClickSeen) {
                input.rightClickSeen = false;
                // When the action leaves the game here, the loop goes on with t0 unchanged, so
                // time spent in the action counts towards the automatic modes.
                if (rightClickTakesElsewhere(engine)) return WaitEnd::Elsewhere;
            }
        }
        animationTick(engine);
        if (waits.clickWaitKind != ClickWaitKind::None) animateCursor(engine);
    }
}

// Has to run before restoreCursorBackground, which resets the kind that selects the sound. A wait
// without a cursor plays clickSound.
void playEndSound(Engine& engine) {
    const WaitState& waits = engine.waits;
    if (engine.input.skipMode) return;
    const std::string& sound =
        waits.clickWaitKind == ClickWaitKind::Page ? waits.pageSound : waits.clickSound;
    if (!sound.empty()) playWave(engine, sound, false);
}

}  // namespace

// A wave or a voice still playing holds the wait past its time.
bool autoModeEnds(Engine& engine, uint32_t t0, uint32_t now) {
    if (waveIsPlaying(engine)) return false;
    return now - t0 >= uint64_t(autoModeSpan(engine)) && voiceLetsAutoModeGoOn(engine);
}

// A negative time is milliseconds per character: -50 with 30 characters gives 1500. A time of 0 or
// more is the whole span. Widening before the negation keeps even the lowest 32-bit value from
// overflowing.
int64_t autoModeSpan(const Engine& engine) {
    const int32_t time = engine.waits.autoModeTime;
    return time >= 0 ? int64_t(time) : int64_t(engine.text.pieceCharCount) * -int64_t(time);
}

void loadClickWaitCursors(Engine& engine) {
    WaitState& waits = engine.waits;
    for (size_t n = 0; n < waits.cursors.size(); ++n) {
        waits.cursors[n] = ClickCursor{kDefaultCursorImages[n]};
        loadOptionalPicture(engine, waits.cursorPictures[n], waits.cursors[n].cursorImage);
    }
}

void discardPendingClicks(Engine& engine) {
    // Events the host has not yet queued are gathered first, or a click already made could still
    // arrive after the queue is emptied.
    engine.host.gatherEvents();
    while (engine.host.takeQueued(EventKind::ButtonUp, MouseButton::Left)) {
    }
    while (engine.host.takeQueued(EventKind::Character, MouseButton::Left)) {
    }
}

void waitForClick(Engine& engine) {
    engine.exec.rgosubPending = false;
    pumpMessage(engine);
    discardPendingClicks(engine);
    // Messages pumped above may have set these flags, so they are cleared after the pump and just
    // before the wait.
    engine.input.leftClickSeen = engine.input.rightClickSeen = false;
    engine.host.clickWaitStarts();
    if (engine.waits.clickWaitKind != ClickWaitKind::None) saveCursorBackground(engine);
    // No end sound here, and in the subroutine case the cursor is already gone. Restoring again
    // would need a kind that has been reset.
    if (waitLoop(engine) == WaitEnd::Elsewhere) return;
    playEndSound(engine);
    if (engine.waits.clickWaitKind != ClickWaitKind::None) restoreCursorBackground(engine);
}

}  // namespace velkan
