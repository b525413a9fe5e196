/*
 * Springs the click or timer trap and handles the commands that set them, both sides sharing
 * engine.traps. runTraps asks the clock when a timer trap is active, and otherwise looks for a
 * click if a click label is set. An armed trap gives up its label and jumps, so it fires once; a
 * stopped one only notes the hit, and a later "resume" makes the jump.
 */
#include "waits/traps.h"

#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/readers.h"
#include "engine/script_messages.h"
#include "program/engine.h"
#include "waits/click_wait.h"

namespace velkan {
namespace {

void runTimerTrap(Engine& engine) {
    TrapState& traps = engine.traps;
    if (traps.timerTrapLabel.empty()) return;
    if (engine.host.clock().nowMs() < traps.timerTrapDeadline) return;
    // With kStoppedWithHit neither branch applies: the hit is already noted and waits for
    // "resume".
    if (traps.timerTrapState == kStopped) {
        traps.timerTrapState = kStoppedWithHit;
    } else if (traps.timerTrapState == kArmed) {
        // Moved out and cleared before the jump: an empty label is what marks the trap as spent.
        std::string label = std::move(traps.timerTrapLabel);
        traps.timerTrapLabel.clear();
        jumpToLabel(engine, label);
    }
}

void fireClickTrap(Engine& engine, bool clearFlags) {
    TrapState& traps = engine.traps;
    // A second hit while stopped changes nothing, and the click flags keep their values.
    if (traps.clickTrapState == kStoppedWithHit) return;
    if (clearFlags) engine.input.leftClickSeen = engine.input.rightClickSeen = false;
    if (traps.clickTrapState == kStopped) {
        traps.clickTrapState = kStoppedWithHit;
        // Cleared whatever clearFlags says, so the click noted here is not seen again as a new
        // one.
        engine.input.leftClickSeen = engine.input.rightClickSeen = false;
        return;
    }
    std::string label = std::move(traps.clickTrapLabel);
    traps.clickTrapLabel.clear();
    jumpToLabel(engine, label);
}

void runClickTrap(Engine& engine) {
    TrapState& traps = engine.traps;
    const InputState& input = engine.input;
    // This takes the release out of the host's queue, even if fireClickTrap then finds a hit
    // already noted.
    if (engine.host.takeQueued(EventKind::ButtonUp, MouseButton::Left)) {
        fireClickTrap(engine, false);
        return;
    }
    // A right click alone hits only with trapOnRightClick set, and skip mode alone only with
    // trapInSkipMode.
    bool hit = (traps.trapInSkipMode && input.skipMode) || input.leftClickSeen ||
               (input.rightClickSeen && traps.trapOnRightClick);
    if (hit) fireClickTrap(engine, true);
}

bool labelFollows(Engine& engine) {
    skipBlanks(engine);
    return engine.script.current() == '*';
}

// "off", "stop" or "resume" for one trap; false for any other word. A hit
// deferred by "stop" jumps at "resume".
bool controlTrap(Engine& engine, std::string& label, TrapStage& state) {
    std::string word = readToken(engine);
    if (word == "off") {
        label.clear();
    } else if (word == "stop") {
        state = kStopped;
    } else if (word == "resume") {
        // After a plain "stop" without a hit, the trap is just armed again and keeps its label.
        if (state == kStoppedWithHit) {
            std::string target = std::move(label);
            label.clear();
            jumpToLabel(engine, target);
        }
        state = kArmed;
    } else {
        return false;
    }
    return true;
}

void clickTrap(Engine& engine) {
    TrapState& traps = engine.traps;
    if (labelFollows(engine)) {
        // Left active, the timer trap would keep runTraps from reaching the click trap.
        traps.timerTrapActive = false;
        traps.clickTrapLabel = readLabel(engine);
        traps.clickTrapState = kArmed;
        discardPendingClicks(engine);
        return;
    }
    if (!controlTrap(engine, traps.clickTrapLabel, traps.clickTrapState)) {
        reportError(engine, "エラー", kTrapParameterMessage);
    }
}

}  // namespace

void runTraps(Engine& engine) {
    if (engine.traps.timerTrapActive) {
        runTimerTrap(engine);
    } else if (!engine.traps.clickTrapLabel.empty()) {
        runClickTrap(engine);
    }
}

void commandTrap(Engine& engine) {
    engine.traps.trapOnRightClick = engine.traps.trapInSkipMode = false;
    clickTrap(engine);
}

void commandTrap2(Engine& engine) {
    engine.traps.trapInSkipMode = true;
    clickTrap(engine);
}

void commandLrTrap(Engine& engine) {
    engine.traps.trapOnRightClick = true;
    clickTrap(engine);
}

void commandLrTrap2(Engine& engine) {
    engine.traps.trapOnRightClick = engine.traps.trapInSkipMode = true;
    clickTrap(engine);
}

void commandTimertrap(Engine& engine) {
    TrapState& traps = engine.traps;
    if (labelFollows(engine)) {
        // While this is set, runTraps passes over the click trap, whose label stays stored.
        traps.timerTrapActive = true;
        traps.timerTrapLabel = readLabel(engine);
        traps.timerTrapState = kArmed;
        traps.timerTrapDeadline =
            engine.host.clock().nowMs() + uint32_t(readNumberAfterComma(engine));
        return;
    }
    if (!controlTrap(engine, traps.timerTrapLabel, traps.timerTrapState)) {
        reportError(engine, "エラー", kTimerTrapParameterMessage);
    }
}

}  // namespace velkan
