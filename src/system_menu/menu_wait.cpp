#include "system_menu/menu_wait.h"

#include "program/engine.h"
#include "program/event_wait.h"

namespace velkan {

// Only the player changes what these waits show (and the animations the
// erase view keeps running, whose moments the pass counts in itself); a
// click already seen is looked at without sleeping.
std::optional<HostEvent> menuWaitPass(Engine& engine) {
    Deadline next(engine.host.clock().nowMs());
    if (engine.input.leftClickSeen || engine.input.rightClickSeen) next.dueNow();
    return waitForNextEvent(engine, next);
}

}  // namespace velkan
