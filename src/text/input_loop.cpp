/*
 * Pumps host events one at a time until a wait's own check gives a result, and can queue a pointer
 * move for such a wait.
 */
#include "text/input_loop.h"

#include "engine/engine.h"
#include "graphics/sprites/sprites.h"
#include "shell/window_procedure.h"

namespace velkan {

int runInputLoop(Engine& engine, Animation animation, const InputPass& pass) {
    for (;;) {
        engine.host.clock().sleepMs(0);
        std::optional<HostEvent> event = engine.host.pumpOne();
        if (event) windowProcedure(engine, *event);
        // Called on passes without an event too, so a wait can also end without input.
        if (std::optional<int> result = pass(event)) return *result;
        if (animation == Animation::Run) animationTick(engine);
    }
}

void postPointerMove(Engine& engine) {
    PointerPosition at = engine.host.pointerPosition();
    engine.host.postEvent(HostEvent{EventKind::MouseMove, MouseButton::Left, at.x, at.y, 0});
}

}  // namespace velkan
