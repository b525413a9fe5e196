#include "engine/random.h"

#include "engine/engine.h"

namespace velkan {

void seedRandom(Engine& engine, uint32_t seed) { engine.vars.randomState = seed; }

}  // namespace velkan
