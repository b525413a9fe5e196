#pragma once

namespace velkan {

struct Engine;

// The click trap (with its right-click and skip-mode options) and the timer trap.
void commandTrap(Engine& engine);
void commandTrap2(Engine& engine);
void commandLrTrap(Engine& engine);
void commandLrTrap2(Engine& engine);
void commandTimertrap(Engine& engine);

}  // namespace velkan
