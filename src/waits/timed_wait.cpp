/*
 * Sleeps until an event or the end time, handles what came, ticks the animations and repeats until
 * the milliseconds have passed.
 */
#include "waits/timed_wait.h"

#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "program/event_wait.h"
#include "waits/click_wait.h"

namespace velkan {

bool pumpedLeftRelease(Engine& engine, Deadline deadline) {
    auto event = waitForNextEvent(engine, deadline);
    return event && event->kind == EventKind::ButtonUp && event->button == MouseButton::Left;
}

namespace {

void waitOut(Engine& engine, uint32_t ms, bool clickEnds) {
    discardPendingClicks(engine);
    Clock& clock = engine.host.clock();
    // Elapsed time is an unsigned difference, so it survives a clock wrap: start 0xFFFFFFF0 and
    // now 0x10 give 32.
    uint32_t start = clock.nowMs();
    do {
        Deadline end(clock.nowMs());
        end.after(start, ms);
        if (engine.input.skipMode && clickEnds) end.dueNow();
        if (pumpedLeftRelease(engine, end) && clickEnds) return;
        // The event just handled may have switched skip mode on, so it is tested again.
        if (engine.input.skipMode && clickEnds) return;
        animationTick(engine);
    } while (clock.nowMs() - start < ms);
}

}  // namespace

void timedWait(Engine& engine, uint32_t ms, bool clickEnds) {
    engine.host.timedWaitLasts(ms);
    waitOut(engine, ms, clickEnds);
    engine.host.timedWaitLasts(0);
}

}  // namespace velkan
