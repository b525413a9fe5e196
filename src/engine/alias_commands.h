#pragma once

namespace velkan {

struct Engine;

// `numalias name, n` and `stralias name, s`: names for constants, defined
// in the definition block.
void commandNumalias(Engine& engine);
void commandStralias(Engine& engine);

}  // namespace velkan
