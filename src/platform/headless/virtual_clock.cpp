#include "platform/headless/virtual_clock.h"

namespace velkan {

void VirtualClock::sleepMs(uint32_t ms) {
    micros_ += ms == 0 ? kYieldMicros : uint64_t(ms) * 1000;
    if (afterSleep) afterSleep();
}

}  // namespace velkan
