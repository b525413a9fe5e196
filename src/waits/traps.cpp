#include "waits/traps.h"

#include "program/engine.h"

namespace velkan {
namespace {

void runTimerTrap(Engine& engine) {
    TrapState& traps = engine.traps;
    if (traps.timerTrapLabel.empty()) return;
    if (engine.host.clock().nowMs() < traps.timerTrapDeadline) return;
    if (traps.timerTrapState == kStopped) {
        traps.timerTrapState = kStoppedWithHit;
    } else if (traps.timerTrapState == kArmed) {
        std::string label = std::move(traps.timerTrapLabel);
        traps.timerTrapLabel.clear();
        jumpToLabel(engine, label);
    }
}

void fireClickTrap(Engine& engine, bool clearFlags) {
    TrapState& traps = engine.traps;
    if (traps.clickTrapState == kStoppedWithHit) return;
    if (clearFlags) engine.input.leftClickSeen = engine.input.rightClickSeen = false;
    if (traps.clickTrapState == kStopped) {
        traps.clickTrapState = kStoppedWithHit;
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
    if (engine.host.takeQueued(EventKind::ButtonUp, MouseButton::Left)) {
        fireClickTrap(engine, false);
        return;
    }
    bool hit = (traps.trapInSkipMode && input.skipMode) || input.leftClickSeen ||
               (input.rightClickSeen && traps.trapOnRightClick);
    if (hit) fireClickTrap(engine, true);
}

}  // namespace

void runTraps(Engine& engine) {
    if (engine.traps.timerTrapActive) {
        runTimerTrap(engine);
    } else if (!engine.traps.clickTrapLabel.empty()) {
        runClickTrap(engine);
    }
}

}  // namespace velkan
