#pragma once

namespace velkan {

struct Engine;

// `game`: ends the definition block and settles what the menu offers.
void commandGame(Engine& engine);

}  // namespace velkan
