/*
 * Reads the argument of the trap commands and records the outcome in engine.traps. A leading star
 * gives a new label and arms the trap; otherwise one control word turns the existing trap off,
 * stops it or resumes it. The click commands set their option flags first and then share
 * clickTrap, while the timer command also reads a delay.
 */
#include "waits/trap_commands.h"

#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/readers.h"
#include "engine/script_messages.h"
#include "program/engine.h"
#include "waits/click_wait.h"

namespace velkan {
namespace {

// Consumes the blanks only; the star stays in place for readLabel.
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
        if (state == kStoppedWithHit) {
            std::string target = std::move(label);
            // The label is emptied before the jump, so the deferred hit is spent and cannot jump
            // twice.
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
        // runTraps looks at the click trap only while the timer trap is inactive.
        traps.timerTrapActive = false;
        traps.clickTrapLabel = readLabel(engine);
        traps.clickTrapState = kArmed;
        // Clicks made before this command must not spring the new trap.
        discardPendingClicks(engine);
        return;
    }
    if (!controlTrap(engine, traps.clickTrapLabel, traps.clickTrapState)) {
        reportError(engine, "エラー", kTrapParameterMessage);
    }
}

}  // namespace

void commandTrap(Engine& engine) {
    // Cleared before the argument is read, so "off", "stop" and "resume" reset both options too.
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
