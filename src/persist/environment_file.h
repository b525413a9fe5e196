#pragma once

namespace velkan {

struct Engine;

// "envdata": the player's menu choices. Reading sets the font and the CD
// drive and posts the menu commands that choose the rest, which take effect
// once the game runs; a missing file leaves the menu as it is.
void readEnvironmentFile(Engine& engine);
void writeEnvironmentFile(Engine& engine);

}  // namespace velkan
