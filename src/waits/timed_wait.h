#pragma once
#include <cstdint>

#include "base/deadline.h"

namespace velkan {

struct Engine;

// Waits `ms` milliseconds, keeping animations running; when `clickEnds`, a
// left-button release or skip mode ends it early.
void timedWait(Engine& engine, uint32_t ms, bool clickEnds);

// One pass of a wait that a left click cuts short: sleeps until an event or
// the deadline, handles the event, and is true when it was a left-button
// release.
bool pumpedLeftRelease(Engine& engine, Deadline deadline);

}  // namespace velkan
