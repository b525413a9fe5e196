#pragma once

namespace velkan {

struct Engine;

// `reset`: the game starts again at "start" at once.
void commandReset(Engine& engine);
// `definereset`: the script is read again and the definition block reruns.
void commandDefinereset(Engine& engine);

}  // namespace velkan
