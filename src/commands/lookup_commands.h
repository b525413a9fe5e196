#pragma once
#include <string>
#include <string_view>

namespace velkan {

struct Engine;

// `getini $n, file, section, key`: a value of an INI file in the game directory.
void commandGetini(Engine& engine);
// `getreg $n, key, value`: there is no registry, so always the empty string.
void commandGetreg(Engine& engine);

// An INI file's value as a profile reader finds it: section and key match
// ignoring ASCII letter case, blanks around them and around the value do
// not count, one pair of quotes around the value is taken off, and the
// first match wins. Empty when there is none; at most 255 bytes.
std::string iniValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace velkan
