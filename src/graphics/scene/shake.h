#pragma once

namespace velkan {

struct Engine;

// Screen shakes: frontBuffer drawn shifted onto the window frame by frame,
// then unshifted again. No scene state changes and no events are handled.
void commandQuake(Engine& engine);
void commandQuakex(Engine& engine);
void commandQuakey(Engine& engine);

}  // namespace velkan
