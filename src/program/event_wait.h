#pragma once
#include <optional>

#include "base/deadline.h"
#include "platform/host_event.h"

namespace velkan {

struct Engine;

// One pass of a wait, where it would otherwise poll: sleeps until the host
// has an event or the deadline comes, the next cell change of anything
// animated counted in, then takes at most one event and hands it to the
// window procedure. Answers the event it handled.
std::optional<HostEvent> waitForNextEvent(Engine& engine, Deadline deadline);

}  // namespace velkan
