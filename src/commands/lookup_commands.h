#pragma once

namespace velkan {

struct Engine;

// `getini $n, file, section, key`: a value of an INI file in the game directory.
void commandGetini(Engine& engine);
// `getreg $n, key, value`: there is no registry, so always the empty string.
void commandGetreg(Engine& engine);

}  // namespace velkan
