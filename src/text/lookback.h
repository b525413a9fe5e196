#pragma once

namespace velkan {

struct Engine;

// The record of displayed text that the player can page back through.
void restartLookback(Engine& engine);

}  // namespace velkan
