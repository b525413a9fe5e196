#pragma once

namespace velkan {

struct Engine;

// "gloval.sav": the global variables 200-4095.
void readGlobalVariables(Engine& engine);
void writeGlobalVariables(Engine& engine);

}  // namespace velkan
