#include "shell/config_file.h"

namespace velkan {

void readConfigFile(Engine&) {}

}  // namespace velkan
