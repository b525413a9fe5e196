/*
 * Paces effects by the engine's clock: a step notes its start, does its work, lets a message
 * through and sleeps for whatever time remains.
 */
#include "graphics/effects/effect_steps.h"

#include "program/engine.h"
#include "program/window_procedure.h"

namespace velkan {

uint32_t stepStart(Engine& engine) {
    return engine.host.clock().nowMs();
}

void yieldOnce(Engine& engine) {
    pumpMessage(engine);
}

int64_t elapsedSince(Engine& engine, uint32_t startMs) {
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return int64_t(uint32_t(engine.host.clock().nowMs() - startMs));
}

void sleepUntil(Engine& engine, uint32_t startMs, int64_t ms) {
    int64_t elapsed = elapsedSince(engine, startMs);
    if (elapsed < ms) engine.host.clock().sleepMs(uint32_t(ms - elapsed));
}

void finishStep(Engine& engine, uint32_t startMs, int64_t stepMs) {
    yieldOnce(engine);
    sleepUntil(engine, startMs, stepMs);
}

}  // namespace velkan
