#pragma once
#include <string>
#include <vector>

#include "base/encoding.h"

namespace velkan {

struct ScriptEngine;

// What reading the script met beyond its text.
struct ScriptReading {
    std::vector<std::string> utf8Files;           // sources read as UTF-8
    std::vector<UnwritableCharacter> unwritable;  // offsets into the script
};

// Reads the whole script from the game directory into engine.script, in
// Shift-JIS whatever the sources were written in, and notes whether it asks
// for the large screen. Too long a script is fatal; characters Shift-JIS
// cannot hold stand as '?' and are listed.
ScriptReading readScript(ScriptEngine& engine);

// readScript, and a character Shift-JIS cannot hold is fatal too.
void loadScript(ScriptEngine& engine);

// What is wrong with such a character, without its place.
std::string unwritableText(char32_t codePoint);

}  // namespace velkan
