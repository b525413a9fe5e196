/*
 * Composes the dirty part of the scene, copies it row by row from sceneBuffer into frontBuffer,
 * shows it on the window and then resets the dirty area.
 */
#include "graphics/effects.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/readers.h"
#include "graphics/composition.h"

namespace velkan {

void runEffect(Engine& engine, int32_t, const DirtyRect& area) {
    ScreenState& screen = engine.screen;
    Rect rect = composedArea(engine, area);
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::memcpy(screen.frontBuffer.row(y) + rect.left * kBytesPerPixel,
                    screen.sceneBuffer.row(y) + rect.left * kBytesPerPixel,
                    size_t(rect.width()) * kBytesPerPixel);
    }
    showOnWindow(engine, rect);
}

void runEffectArgument(Engine& engine) {
    int32_t effectNumber = readNumber(engine);
    DirtyRect area = engine.screen.dirtyRect;
    // Has to run before runEffect, which takes its pixels from sceneBuffer.
    composeScene(engine, area);
    runEffect(engine, effectNumber, area);
    engine.screen.dirtyRect = DirtyRect{};
}

}  // namespace velkan
