#pragma once
#include <cstdint>
#include <string>

namespace velkan {

// clickTrapState and timerTrapState.
enum TrapStage { kArmed = 0, kStopped = 1, kStoppedWithHit = 2 };

// Click and timer traps, tested before every element.
struct TrapState {
    std::string clickTrapLabel;  // empty: no click trap
    TrapStage clickTrapState = kArmed;
    bool trapOnRightClick = false;
    bool trapInSkipMode = false;
    bool timerTrapActive = false;
    std::string timerTrapLabel;
    uint32_t timerTrapDeadline = 0;
    TrapStage timerTrapState = kArmed;

    void clear() { *this = TrapState{}; }
};

}  // namespace velkan
