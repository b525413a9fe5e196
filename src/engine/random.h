#pragma once
#include <cstdint>

namespace velkan {

struct ScriptEngine;

// The generator behind `rnd` and `rnd2`: a linear congruential generator
// with a 32-bit state whose results lie in 0-32767.
void seedRandom(ScriptEngine& engine, uint32_t seed);
int32_t nextRandom(ScriptEngine& engine);

}  // namespace velkan
