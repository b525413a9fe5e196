#pragma once

namespace velkan {

struct Engine;

// The click trap (with its right-click and skip-mode options) and the timer trap.
void commandTrap(Engine& engine, bool definitionPhase);
void commandTrap2(Engine& engine, bool definitionPhase);
void commandLrTrap(Engine& engine, bool definitionPhase);
void commandLrTrap2(Engine& engine, bool definitionPhase);
void commandTimertrap(Engine& engine, bool definitionPhase);

}  // namespace velkan
