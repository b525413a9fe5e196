/*
 * Moves simulated time forward without really waiting, then calls afterSleep with the new time
 * already set.
 */
#include "platform/headless/virtual_clock.h"

#include <algorithm>

namespace velkan {

void VirtualClock::sleepMs(uint32_t ms) {
    micros_ += ms == 0 ? kYieldMicros : uint64_t(ms) * 1000;
    if (afterSleep) afterSleep();
}

void VirtualClock::advanceToMs(uint64_t ms) {
    // Capped before multiplying, so a huge `ms` cannot wrap round to an early time.
    micros_ = std::max(micros_, std::min(ms, UINT64_MAX / 1000) * 1000);
    if (afterSleep) afterSleep();
}

}  // namespace velkan
