#pragma once

namespace velkan {

struct Engine;

// The main loop, element by element from scriptCursor. The definition phase
// starts at "define" and returns after `game`; both phases return when a
// full restart is requested.
void executeScript(Engine& engine, bool definitionPhase);

}  // namespace velkan
