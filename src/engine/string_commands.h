#pragma once

namespace velkan {

struct ScriptEngine;

// Conversions and measures between strings and numbers: `itoa`, `atoi`,
// `len`, and `cmp`, which compares two strings.
void commandItoa(ScriptEngine& engine);
void commandAtoi(ScriptEngine& engine);
void commandLen(ScriptEngine& engine);
void commandCmp(ScriptEngine& engine);

}  // namespace velkan
