#pragma once

namespace velkan {

struct Engine;

// Screen shakes: frontBuffer drawn shifted onto the window frame by frame,
// then unshifted again. No scene state changes and no events are handled.
void commandQuake(Engine& engine, bool definitionPhase);
void commandQuakex(Engine& engine, bool definitionPhase);
void commandQuakey(Engine& engine, bool definitionPhase);

}  // namespace velkan
