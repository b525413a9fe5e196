#pragma once

namespace velkan {

struct Engine;

// Definition-block switches of what the game remembers across runs:
// `kidokuskip` (read marks), `filelog`, `labellog`.
void commandKidokuskip(Engine& engine);
void commandFilelog(Engine& engine);
void commandLabellog(Engine& engine);

}  // namespace velkan
