#pragma once

namespace velkan {

struct Engine;

// Definition-block switches of what the game remembers across runs:
// `kidokuskip` (read marks), `filelog`, `labellog`.
void commandKidokuskip(Engine& engine, bool definitionPhase);
void commandFilelog(Engine& engine, bool definitionPhase);
void commandLabellog(Engine& engine, bool definitionPhase);

}  // namespace velkan
