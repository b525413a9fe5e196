#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// The generator behind `rnd` and `rnd2`: a linear congruential generator
// with a 32-bit state whose results lie in 0-32767.
void seedRandom(Engine& engine, uint32_t seed);
int32_t nextRandom(Engine& engine);

}  // namespace velkan
