#pragma once

#include "platform/host_event.h"

namespace velkan {

struct Engine;

// Pumps once: takes at most one host event and handles it.
void pumpMessage(Engine& engine);
// Turns one host event into the input flags and actions of the window.
void windowProcedure(Engine& engine, const HostEvent& event);

}  // namespace velkan
