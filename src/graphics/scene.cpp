/*
 * Copies the background picture into sceneBuffer row by row, at the same coordinates in both;
 * clearScene and drawStandingPictures draw nothing, and the text window is reported as not behind
 * the sprites.
 */
#include "graphics/scene.h"

#include <cstring>

#include "engine/engine.h"

namespace velkan {

void clearScene(Engine&) {}

void drawBackground(Engine& engine, const Rect& area) {
    ScreenState& screen = engine.screen;
    for (int y = area.top; y < area.bottom; ++y) {
        std::memcpy(screen.sceneBuffer.row(y) + area.left * kBytesPerPixel,
                    screen.backgroundPicture.row(y) + area.left * kBytesPerPixel,
                    size_t(area.width()) * kBytesPerPixel);
    }
}

void drawStandingPictures(Engine&, const Rect&) {}

bool windowBehindSprites(const Engine&) { return false; }

}  // namespace velkan
