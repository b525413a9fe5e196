#pragma once

namespace velkan {

struct ScriptEngine;

// Reads the whole script from the game directory into engine.script and
// notes whether it asks for the large screen. The only failure (too long a
// script) is fatal.
void loadScript(ScriptEngine& engine);

}  // namespace velkan
