#include "persist/environment_file.h"

namespace velkan {

void readEnvironmentFile(Engine&) {}

void writeEnvironmentFile(Engine&) {}

}  // namespace velkan
