/*
 * Hands the window surface's bits to the front buffer; the flag is ignored.
 */
#include "graphics/window_capture.h"

#include "engine/engine.h"

namespace velkan {

void commandOfscpy(Engine& engine, bool) {
    ScreenState& screen = engine.screen;
    screen.frontBuffer.bits = screen.windowSurface.bits;
}

}  // namespace velkan
