#pragma once
#include <optional>

#include "base/deadline.h"
#include "platform/host_event.h"

namespace velkan {

struct Engine;

// Whether sprites and standing pictures animate while the loop waits: not
// over the system menu's shaded screen.
enum class Animation { Run, Hold };

// One of the choice and button waits.
class InputWait {
public:
    virtual ~InputWait() = default;
    // The moments the wait has to look again without an event.
    virtual void addDeadlines(Deadline&) {}
    // What the wait makes of the event just handled (none when the host had
    // none): a result ends it.
    virtual std::optional<int> pass(const std::optional<HostEvent>& event) = 0;
};

// The loop of the choice and button waits: each pass sleeps until an event
// or a deadline, hands at most one event to the window procedure, then to
// the wait.
int runInputLoop(Engine& engine, Animation animation, InputWait& wait);

// A mouse move to where the pointer rests, queued behind the other events, so
// a wait highlights what lies under it before the player moves.
void postPointerMove(Engine& engine);

}  // namespace velkan
