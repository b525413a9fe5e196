#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// Seeds the generator behind `rnd` and `rnd2`.
void seedRandom(Engine& engine, uint32_t seed);

}  // namespace velkan
