#pragma once

namespace velkan {

struct Engine;

// No button picture and no time limit: a new game has no buttons.
// Not built yet: does nothing.
void forgetButtons(Engine& engine);

}  // namespace velkan
