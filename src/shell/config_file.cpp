#include "shell/config_file.h"

namespace velkan {

void readConfigFile(Engine&) {}  // not built yet

}  // namespace velkan
