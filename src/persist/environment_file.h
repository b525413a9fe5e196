#pragma once

namespace velkan {

struct Engine;

// "envdata": the player's menu choices.
// Not built yet: does nothing.
void readEnvironmentFile(Engine& engine);
// Not built yet: does nothing.
void writeEnvironmentFile(Engine& engine);

}  // namespace velkan
