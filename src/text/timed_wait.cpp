/*
 * Waits by handling one host event per round, with an animation tick after it, until the time is
 * up or a permitted click or skip mode ends it.
 */
#include "text/timed_wait.h"

#include "engine/engine.h"
#include "graphics/sprites/sprites.h"
#include "shell/window_procedure.h"
#include "text/click_wait.h"

namespace velkan {

bool pumpedLeftRelease(Engine& engine) {
    engine.host.clock().sleepMs(0);
    auto event = engine.host.pumpOne();
    if (!event) return false;
    windowProcedure(engine, *event);
    return event->kind == EventKind::ButtonUp && event->button == MouseButton::Left;
}

void timedWait(Engine& engine, uint32_t ms, bool clickEnds) {
    discardPendingClicks(engine);
    Clock& clock = engine.host.clock();
    uint32_t start = clock.nowMs();
    // The test comes last, so even a wait of 0 ms does one round.
    do {
        if (pumpedLeftRelease(engine) && clickEnds) return;
        if (engine.input.skipMode && clickEnds) return;
        animationTick(engine);
    } while (clock.nowMs() - start < ms);
}

}  // namespace velkan
