#pragma once

namespace velkan {

struct Engine;

// The record of displayed text that the player can page back through.
// Not built yet: does nothing.
void restartLookback(Engine& engine);

}  // namespace velkan
