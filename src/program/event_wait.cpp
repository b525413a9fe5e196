/*
 * Sleeps on its own copy of the deadline, which animation may bring forward, then handles at most
 * one event.
 */
#include "program/event_wait.h"

#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "program/window_procedure.h"

namespace velkan {

std::optional<HostEvent> waitForNextEvent(Engine& engine, Deadline deadline) {
    addNextAnimationChange(engine, deadline);
    engine.host.waitForEvent(deadline.moment());
    return handleNextEvent(engine);
}

}  // namespace velkan
