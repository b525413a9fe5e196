#pragma once
#include <functional>
#include <optional>

#include "platform/host_event.h"

namespace velkan {

struct Engine;

// Whether sprites and standing pictures animate while the loop waits: not
// over the system menu's shaded screen.
enum class Animation { Run, Hold };

// What one pass of a wait does with the event just handled (none when the
// queue was empty): a result ends the wait.
using InputPass = std::function<std::optional<int>(const std::optional<HostEvent>& event)>;

// The loop of the choice and button waits: each pass takes at most one host
// event and hands it to the window procedure, then to `pass`.
int runInputLoop(Engine& engine, Animation animation, const InputPass& pass);

// A mouse move to where the pointer rests, queued behind the other events, so
// a wait highlights what lies under it before the player moves.
void postPointerMove(Engine& engine);

}  // namespace velkan
