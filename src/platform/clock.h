#pragma once
#include <cstdint>

namespace velkan {

// The millisecond clock every wait and animation reads. It wraps around like
// the system's tick count, so deadlines are compared as unsigned differences.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t nowMs() = 0;
    // A zero-length sleep gives up the rest of the time slice.
    virtual void sleepMs(uint32_t ms) = 0;
    // A script element is starting. Real time passes by itself; virtual
    // time lets a moment pass, so that a script that never waits still
    // reaches a time limit.
    virtual void elementStarts() {}
};

}  // namespace velkan
