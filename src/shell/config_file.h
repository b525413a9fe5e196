#pragma once

namespace velkan {

struct Engine;

// "config.txt": its one switch, read once at start-up.
// Not built yet: does nothing.
void readConfigFile(Engine& engine);

}  // namespace velkan
