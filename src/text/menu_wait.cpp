#include "text/menu_wait.h"

#include "engine/engine.h"
#include "shell/window_procedure.h"

namespace velkan {

std::optional<HostEvent> menuWaitPass(Engine& engine) {
    engine.host.clock().sleepMs(0);
    auto event = engine.host.pumpOne();
    if (event) windowProcedure(engine, *event);
    return event;
}

}  // namespace velkan
