#pragma once

namespace velkan {

struct Engine;

// "config.txt": its one switch, read once at start-up. A line that begins
// with "cdfadeoff" makes the CD stop without fading.
void readConfigFile(Engine& engine);

}  // namespace velkan
