#pragma once

namespace velkan {

struct Engine;

// `game`: ends the definition block.
void commandGame(Engine& engine, bool definitionPhase);

}  // namespace velkan
