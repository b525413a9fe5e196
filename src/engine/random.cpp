/*
 * Advances a state kept in engine.vars, so equal seeds give equal sequences.
 */
#include "engine/random.h"

#include "engine/script_engine.h"

namespace velkan {
namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;
constexpr uint32_t kResultMask = 0x7FFF;

}  // namespace

void seedRandom(ScriptEngine& engine, uint32_t seed) {
    engine.vars.randomState = seed;
}

int32_t nextRandom(ScriptEngine& engine) {
    uint32_t& state = engine.vars.randomState;
    state = state * kMultiplier + kIncrement;  // modulo 2^32
    // Seed 1 gives state 2745024, whose bits 16 to 30 are 41.
    return int32_t((state >> 16) & kResultMask);
}

}  // namespace velkan
