#pragma once

namespace velkan {

struct Engine;

// The click and timer traps, tested before every element: a trap that fires
// while armed jumps to its label once.
void runTraps(Engine& engine);

}  // namespace velkan
