#pragma once

namespace velkan {

struct Engine;

// "config.txt": its one switch, read once at start-up.
void readConfigFile(Engine& engine);

}  // namespace velkan
