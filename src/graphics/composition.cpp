/*
 * Builds the screen picture layer by layer and brings areas of it to the window. Changes are
 * gathered by markDirty into one rectangle with inclusive edges; composedArea turns such a
 * rectangle into a half-open Rect cut to the screen, and composeScene redraws just that part, back
 * to front. Showing is a separate step, which copies an area into windowSurface and has the host
 * present it.
 */
#include "graphics/composition.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "graphics/background.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/sprites.h"
#include "text/text_window_layer.h"

namespace velkan {

// The area has the same position in both pictures and is not clipped here, so it must already lie
// inside both.
void copyArea(const Picture& from, Picture& to, const Rect& area) {
    if (area.empty()) return;
    for (int y = area.top; y < area.bottom; ++y) {
        std::memcpy(to.row(y) + area.left * kBytesPerPixel,
                    from.row(y) + area.left * kBytesPerPixel,
                    size_t(area.width()) * kBytesPerPixel);
    }
}

// An area wholly off the screen comes out with crossed or equal edges, not as zeros, so callers
// test empty() before using it.
Rect cutToScreen(const Engine& engine, Rect area) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, engine.screen.screenWidth);
    area.bottom = std::min(area.bottom, engine.screen.screenHeight);
    return area;
}

void markDirty(Engine& engine, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    ScreenState& screen = engine.screen;
    DirtyRect& dirty = screen.dirtyRect;
    if (dirty.empty()) {
        dirty = {left, top, right, bottom};
    } else {
        // A single bounding box is kept: columns 0 to 9 joined with 100 to 109 give 0 to 109, the
        // gap included.
        dirty = {std::min(dirty.left, left), std::min(dirty.top, top), std::max(dirty.right, right),
                 std::max(dirty.bottom, bottom)};
    }
    dirty.left = std::max(dirty.left, 0);
    dirty.top = std::max(dirty.top, 0);
    dirty.right = std::min(dirty.right, screen.screenWidth - 1);
    dirty.bottom = std::min(dirty.bottom, screen.screenHeight - 1);
}

Rect composedArea(const Engine& engine, std::optional<DirtyRect> area) {
    if (!area) return Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    // One of the two added pixels turns the inclusive edge into an exclusive one, the other widens
    // the area by a pixel: 10 to 19 becomes 10 up to 21, so column 20 is redrawn too.
    return cutToScreen(engine, Rect{area->left, area->top, area->right + 2, area->bottom + 2});
}

bool reducedViewComposing(const Engine& engine) {
    return engine.scene.reducedMenuView && engine.menu.windowEraseView;
}

void composeScene(Engine& engine, std::optional<DirtyRect> area) {
    Rect rect = composedArea(engine, area);
    if (rect.empty()) return;
    drawBackground(engine, rect);
    drawSprites(engine, rect, SpriteLayer::Lower);
    drawStandingPictures(engine, rect);
    // The text window is drawn once, either here beneath the upper sprites or at the very end
    // above everything.
    if (windowBehindSprites(engine)) drawTextWindowLayer(engine, rect);
    drawSprites(engine, rect, SpriteLayer::Upper);
    applyFilters(engine, rect);
    if (!reducedViewComposing(engine)) drawOverlays(engine, rect);
    if (!windowBehindSprites(engine)) drawTextWindowLayer(engine, rect);
}

void showOnWindow(Engine& engine, Rect area) {
    showPictureOnWindow(engine, engine.screen.frontBuffer, area);
}

void showPictureOnWindow(Engine& engine, const Picture& source, Rect area) {
    ScreenState& screen = engine.screen;
    area = cutToScreen(engine, area);
    if (area.empty()) return;
    // A source that is the window surface itself is already in place, and memcpy must not be given
    // overlapping rows.
    if (&source != &screen.windowSurface) copyArea(source, screen.windowSurface, area);
    engine.host.present(screen.windowSurface, area);
}

}  // namespace velkan
