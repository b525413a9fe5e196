#pragma once

namespace velkan {

struct Engine;

// What the game keeps between runs, written at every program end and during
// long waits: "gloval.sav" (with `globalon`), "envdata", then the logs that
// are on.
void writePersistentState(Engine& engine);

}  // namespace velkan
