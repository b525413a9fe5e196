#pragma once

namespace velkan {

struct ScriptEngine;

// `numalias name, n` and `stralias name, s`: names for constants, defined
// in the definition block.
void commandNumalias(ScriptEngine& engine);
void commandStralias(ScriptEngine& engine);

}  // namespace velkan
