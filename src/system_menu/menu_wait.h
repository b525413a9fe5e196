#pragma once
#include <optional>

#include "platform/host_event.h"

namespace velkan {

struct Engine;

// One pass of the waits inside the lookback and the system menu: the one
// place they sleep, until the next event, which the window procedure
// handles. The event is handed back for the loops that look at its kind
// (mouse moves, button releases).
std::optional<HostEvent> menuWaitPass(Engine& engine);

}  // namespace velkan
