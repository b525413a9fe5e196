#pragma once

namespace velkan {

struct Engine;

// "envdata": the player's menu choices.
void readEnvironmentFile(Engine& engine);
void writeEnvironmentFile(Engine& engine);

}  // namespace velkan
