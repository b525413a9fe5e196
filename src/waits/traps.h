#pragma once

namespace velkan {

struct Engine;

// The click and timer traps, tested before every element: a trap that fires
// while armed jumps to its label once.
void runTraps(Engine& engine);

// The click trap (with its right-click and skip-mode options) and the timer trap.
void commandTrap(Engine& engine);
void commandTrap2(Engine& engine);
void commandLrTrap(Engine& engine);
void commandLrTrap2(Engine& engine);
void commandTimertrap(Engine& engine);

}  // namespace velkan
