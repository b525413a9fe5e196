#pragma once

namespace velkan {

struct Engine;

// "gloval.sav": the global variables 200-4095. Read at every initialisation
// pass (none: all zero and empty); written only once `globalon` ran.
void readGlobalVariables(Engine& engine);
void writeGlobalVariables(Engine& engine);

}  // namespace velkan
