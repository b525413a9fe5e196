#pragma once

namespace velkan {

struct Engine;

// Conversions and measures between strings and numbers: `itoa`, `atoi`,
// `len`, and `cmp`, which compares two strings.
void commandItoa(Engine& engine);
void commandAtoi(Engine& engine);
void commandLen(Engine& engine);
void commandCmp(Engine& engine);

}  // namespace velkan
