#pragma once

namespace velkan {

struct Engine;

// "gloval.sav": the global variables 200-4095.
// Not built yet: does nothing.
void readGlobalVariables(Engine& engine);
// Not built yet: does nothing.
void writeGlobalVariables(Engine& engine);

}  // namespace velkan
