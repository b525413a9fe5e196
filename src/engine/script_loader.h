#pragma once

namespace velkan {

struct Engine;

// Reads the whole script from the game directory into engine.script and
// applies ";mode800". The only failure (too long a script) is fatal.
void loadScript(Engine& engine);

}  // namespace velkan
