#pragma once

namespace velkan {

struct Engine;

// `numalias name, n` and `stralias name, s`: names for constants, defined
// in the definition block.
void commandNumalias(Engine& engine, bool definitionPhase);
void commandStralias(Engine& engine, bool definitionPhase);

}  // namespace velkan
