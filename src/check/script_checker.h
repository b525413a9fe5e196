#pragma once
#include <ostream>

namespace velkan {

struct Engine;

// `--check`: loads the engine's game script and walks every line without
// running it, writing each fault to `out` as "FILE:LINE: message" in UTF-8,
// and each warning as "FILE:LINE: warning: message". Returns the exit
// status: 1 when a fault was found, 0 otherwise (warnings or none).
int checkGame(Engine& engine, std::ostream& out);

}  // namespace velkan
