/*
 * Creates, blanks and presents the surfaces that composition and effects draw on, and saves the
 * window as an image. createScreenSurfaces must run once the screen size is set, before anything
 * draws.
 */
#include "graphics/scene/screen.h"

#include <algorithm>

#include "graphics/codecs/png_writer.h"
#include "program/engine.h"

namespace velkan {

void createScreenSurfaces(Engine& engine) {
    ScreenState& screen = engine.screen;
    for (Picture* surface : {&screen.frontBuffer, &screen.sceneBuffer, &screen.backgroundPicture,
                             &screen.workBuffer, &screen.windowSurface}) {
        resetPicture(*surface);
        createImage(*surface, screen.screenWidth, screen.screenHeight);
    }
    screen.dirtyRect = DirtyRect{};
    // The pictures' contents changed, so spans kept for an earlier generation no longer hold.
    ++screen.sceneGeneration;
}

void presentWholeWindow(Engine& engine) {
    const ScreenState& screen = engine.screen;
    engine.host.present(screen.windowSurface, Rect{0, 0, screen.screenWidth, screen.screenHeight});
}

void clearScreens(Engine& engine) {
    ScreenState& screen = engine.screen;
    // workBuffer is left out: it is scratch and keeps its old pixels.
    for (Picture* surface : {&screen.frontBuffer, &screen.sceneBuffer, &screen.backgroundPicture,
                             &screen.windowSurface}) {
        // Only the pixels are zeroed; the surfaces keep their size.
        std::fill(surface->bits.begin(), surface->bits.end(), 0);
        surface->name.clear();
    }
    ++screen.sceneGeneration;
    presentWholeWindow(engine);
}

bool writeScreenshot(const Engine& engine, const std::string& path) {
    const ScreenState& screen = engine.screen;
    if (screen.windowSurface.hasImage()) return writePng(screen.windowSurface, path);
    Picture black;
    createImage(black, screen.screenWidth, screen.screenHeight);
    return writePng(black, path);
}

}  // namespace velkan
