#pragma once

namespace velkan {

struct Engine;

// What a long wait saves once, and the program at its end: the global
// variables, the environment file and the logs that are kept.
void writePersistentState(Engine& engine);

}  // namespace velkan
