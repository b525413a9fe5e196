#include "persist/environment_file.h"

namespace velkan {

void readEnvironmentFile(Engine&) {}  // not built yet

void writeEnvironmentFile(Engine&) {}  // not built yet

}  // namespace velkan
