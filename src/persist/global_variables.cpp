#include "persist/global_variables.h"

namespace velkan {

void readGlobalVariables(Engine&) {}  // not built yet

void writeGlobalVariables(Engine&) {}  // not built yet

}  // namespace velkan
