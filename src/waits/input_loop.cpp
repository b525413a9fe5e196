/*
 * Drives a choice or button wait: sleep, let the wait judge the event, animate, repeat until pass
 * gives a result.
 */
#include "waits/input_loop.h"

#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "program/event_wait.h"
#include "speech/story_speech.h"

namespace velkan {

// The story typed up to a pick is heard before its items.
int runInputLoop(Engine& engine, Animation animation, InputWait& wait) {
    speakTypedText(engine);
    for (;;) {
        // Built anew each pass, since the moments a wait asks for can change with every event.
        Deadline deadline(engine.host.clock().nowMs());
        wait.addDeadlines(deadline);
        std::optional<HostEvent> event = waitForNextEvent(engine, deadline);
        // A result returns before the animation tick, so nothing is animated after the pick.
        if (std::optional<int> result = wait.pass(event)) return *result;
        if (animation == Animation::Run) animationTick(engine);
    }
}

void postPointerMove(Engine& engine) {
    PointerPosition at = engine.host.pointerPosition();
    engine.host.postEvent(HostEvent{EventKind::MouseMove, MouseButton::Left, at.x, at.y, 0});
}

}  // namespace velkan
