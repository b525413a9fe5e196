#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// Waits `ms` milliseconds, keeping animations running; when `clickEnds`, a
// left-button release or skip mode ends it early.
void timedWait(Engine& engine, uint32_t ms, bool clickEnds);

// True when the host event just handled was a left-button release.
bool pumpedLeftRelease(Engine& engine);

}  // namespace velkan
