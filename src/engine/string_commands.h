#pragma once

namespace velkan {

struct Engine;

// Conversions and measures between strings and numbers: `itoa`, `atoi`,
// `len`, and `cmp`, which compares two strings.
void commandItoa(Engine& engine, bool definitionPhase);
void commandAtoi(Engine& engine, bool definitionPhase);
void commandLen(Engine& engine, bool definitionPhase);
void commandCmp(Engine& engine, bool definitionPhase);

}  // namespace velkan
