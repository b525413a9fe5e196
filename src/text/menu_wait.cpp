#include "text/menu_wait.h"

#include "engine/engine.h"
#include "shell/event_wait.h"

namespace velkan {

// Only the player changes what these waits show (and the animations the
// erase view keeps running, whose moments the pass counts in itself).
std::optional<HostEvent> menuWaitPass(Engine& engine) {
    return waitForNextEvent(engine, Deadline(engine.host.clock().nowMs()));
}

}  // namespace velkan
