/*
 * Carries out the script's wait commands and the settings that steer later waits. Commands read
 * their arguments from the script, then either block in waitForClick, timedWait or a loop of their
 * own, or store a value in engine.waits or engine.input. The loops here pair waitForNextEvent with
 * animationTick, so events and animations go on during a wait. The commands that reset, await and
 * read the script timer share timerBase as their zero point.
 */
#include "waits/wait_commands.h"

#include <algorithm>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/text_format.h"
#include "engine/variable_bounds.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "program/event_wait.h"
#include "program/program.h"
#include "program/window_procedure.h"
#include "waits/click_wait.h"
#include "waits/timed_wait.h"

namespace velkan {
namespace {

// A negative time waits as long as none: the deadline would otherwise lie
// weeks ahead on the wrapping clock.
uint32_t readDuration(Engine& engine) {
    return uint32_t(std::max(readNumber(engine), 0));
}

// Right clicks do nothing during `click` and `clickpos`.
void clickWithoutCursor(Engine& engine) {
    engine.waits.clickWaitKind = ClickWaitKind::None;
    // Saved here and put back straight after the wait, before a requested reset is carried out.
    const int32_t rightClickMode = engine.menu.rightClickMode;
    engine.menu.rightClickMode = kRightClickNothing;
    waitForClick(engine);
    engine.menu.rightClickMode = rightClickMode;
    if (engine.exec.resetRequested) resetGame(engine);
    engine.exec.gameLoaded = false;
}

void setCursor(Engine& engine, bool relative) {
    int32_t n = readNumber(engine);
    // n indexes two-entry arrays below: 0 is the click wait's cursor and 1 the page wait's, as in
    // cursorIndex.
    if (n != 0 && n != 1) {
        reportError(engine, "エラー", "カーソルは０（通常）と１（クリック消去用）です。");
    }
    expectComma(engine);
    ClickCursor& cursor = engine.waits.cursors[size_t(n)];
    cursor.cursorRelative = relative;
    cursor.cursorImage = readString(engine);
    loadPicture(engine, engine.waits.cursorPictures[size_t(n)], cursor.cursorImage);
    cursor.cursorOffsetX = readNumberAfterComma(engine);
    cursor.cursorOffsetY = readNumberAfterComma(engine);
}

// A sprite that is not drawn, has one cell or does not animate never
// changes cell: waiting for it would hang the game.
bool cellsAdvance(const Engine& engine, const Sprite& sprite) {
    const Picture& picture = sprite.picture;
    return !sprite.name.empty() && sprite.visible != 0 && !engine.sprites.spritesHidden &&
           picture.cellCount > 1 && picture.cellInterval != kNeverAdvance;
}

// Looks after every cell change, as back-to-back 1 ms timed waits would,
// but sleeps in between.
template <typename Done>
void waitForCell(Engine& engine, const Sprite& sprite, Done done) {
    // The sprite is checked again on every pass, since an event or a tick may hide it or change
    // its picture.
    while (!done(sprite.picture) && cellsAdvance(engine, sprite)) {
        discardPendingClicks(engine);
        waitForNextEvent(engine, Deadline(engine.host.clock().nowMs()));
        animationTick(engine);
    }
}

}  // namespace

void commandSpwait(Engine& engine) {
    int32_t number = readNumber(engine);
    if (number < 0 || number >= kSpriteCount) {
        reportError(engine, "エラー", formatText("スプライト番号%dは範囲外です。", number));
    }
    const Sprite& sprite = engine.sprites.spriteTable[size_t(number)];
    const bool once = sprite.picture.animLoop == kLoopOnce;
    // A repeating animation must leave cell 0 first, or a sprite resting there would count as
    // finished at once. With four cells, starting at 0 waits for the cell to change and then for 0
    // again, while starting at 2 waits only for 0. An animation that plays once waits for its last
    // cell, 3.
    if (!once) waitForCell(engine, sprite, [](const Picture& p) { return p.cell != 0; });
    waitForCell(engine, sprite, [once](const Picture& p) {
        return once ? p.cell == p.cellCount - 1 : p.cell == 0;
    });
}

void commandClick(Engine& engine) {
    clickWithoutCursor(engine);
}

void commandClickpos(Engine& engine) {
    // Both destinations are read before the wait and filled after it, with the position that
    // engine.input then holds.
    int first = readNumericDestination(engine, "clickposの第一引数は数字変数です。");
    expectComma(engine);
    int second = readNumericDestination(engine, "clickposの第ニ引数は数字変数です。");
    clickWithoutCursor(engine);
    storeBounded(engine, first, engine.input.clickX);
    storeBounded(engine, second, engine.input.clickY);
}

void commandDelay(Engine& engine) {
    timedWait(engine, readDuration(engine), true);
}

void commandWait(Engine& engine) {
    timedWait(engine, readDuration(engine), false);
}

void commandResettimer(Engine& engine) {
    engine.waits.timerBase = engine.host.clock().nowMs();
}

void commandWaittimer(Engine& engine) {
    // With base 1000 and argument 500 the deadline is 1500: at 1200 the host is told 300, and at
    // 1600 it is told 0 and the loop is skipped.
    uint32_t deadline = engine.waits.timerBase + uint32_t(readNumber(engine));
    Clock& clock = engine.host.clock();
    // Runs once even if the deadline has passed and the loop below makes no pass.
    pumpMessage(engine);
    engine.host.timedWaitLasts(uint32_t(std::max(int32_t(deadline - clock.nowMs()), 0)));
    // The signed difference holds across a clock wrap: deadline 0x10 and now 0xFFFFFFF0 give -32,
    // so the wait goes on.
    while (int32_t(clock.nowMs() - deadline) < 0) {
        Deadline next(clock.nowMs());
        next.at(deadline);
        waitForNextEvent(engine, next);
        animationTick(engine);
    }
    engine.host.timedWaitLasts(0);
}

void commandGettimer(Engine& engine) {
    int variable = readNumericDestination(engine, "gettimerの引数は数字変数です。");
    // Base 1000 and clock 3500 give 2500; the subtraction is unsigned, so a clock wrap in between
    // does not upset it.
    storeBounded(engine, variable, int32_t(engine.host.clock().nowMs() - engine.waits.timerBase));
}

void commandAutoclick(Engine& engine) {
    int32_t ms = readNumber(engine);
    // Zero turns automatic clicking off.
    engine.input.autoClick = ms != 0;
    windowProcedure(engine, HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0,
                                      kMenuDefaultDisplayStyle});
    // Stored after the menu command has been handled, so this value stands whatever that handling
    // set.
    engine.waits.autoClickTime = ms;
}

void commandAutomode(Engine& engine) {
    // Only gives permission; input.autoMode is not switched on here.
    engine.waits.autoModeAllowed = true;
}

void commandAutomodeTime(Engine& engine) {
    engine.waits.autoModeTime = readNumber(engine);
}

void commandSkipoff(Engine& engine) {
    engine.input.skipMode = engine.input.autoMode = false;
}

void commandSetcursor(Engine& engine) {
    setCursor(engine, true);
}

void commandAbssetcursor(Engine& engine) {
    setCursor(engine, false);
}

void commandClickvoice(Engine& engine) {
    // Only the strings are stored; setCursor, by contrast, loads its picture at once.
    engine.waits.clickSound = readString(engine);
    engine.waits.pageSound = readStringAfterComma(engine);
}

}  // namespace velkan
