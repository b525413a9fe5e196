#pragma once
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace velkan {

// Time that passes only when the program sleeps. A yield, and a script
// element, cost one microsecond, so a script that never waits still reaches a
// time limit.
class VirtualClock : public Clock {
public:
    static constexpr uint64_t kYieldMicros = 1;

    uint32_t nowMs() override { return uint32_t(micros_ / 1000); }
    void sleepMs(uint32_t ms) override;
    void elementStarts() override { sleepMs(0); }
    // Moves on to the start of millisecond `ms`, where a wait that polled
    // would first have seen it; a moment passed already is left alone.
    void advanceToMs(uint64_t ms);
    uint64_t elapsedMs() const { return micros_ / 1000; }

    // Called after every sleep; may end the run by throwing.
    std::function<void()> afterSleep;

private:
    uint64_t micros_ = 0;
};

}  // namespace velkan
