#include "persist/global_variables.h"

namespace velkan {

void readGlobalVariables(Engine&) {}

void writeGlobalVariables(Engine&) {}

}  // namespace velkan
