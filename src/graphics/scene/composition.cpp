/*
 * Composes the scene's layers into sceneBuffer and puts finished pictures on the window.
 * composeScene collects sprites and standing pictures as placed draws, works out from the top down
 * which spans of each stay visible, then draws those spans from the bottom up. The spans are kept
 * between compositions, and sceneGeneration tells whether they still hold: marking an area dirty
 * or showing a new frame raises it, while showing or erasing text does not. Changes reach
 * composeScene as an inclusive DirtyRect, whereas drawing and presenting use exclusive Rects.
 */
#include "graphics/scene/composition.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/overlays/overlays.h"
#include "graphics/scene/background.h"
#include "graphics/scene/scene.h"
#include "graphics/scene/text_window_layer.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"

namespace velkan {

// Source and destination pixels have the same coordinates, and memcpy needs them not to overlap,
// so the two must be different pictures.
void copyArea(const Picture& from, Picture& to, const Rect& area) {
    if (area.empty()) return;
    forEachRowInMemoryOrder(area, [&](int y) {
        std::memcpy(to.row(y) + area.left * kBytesPerPixel,
                    from.row(y) + area.left * kBytesPerPixel,
                    size_t(area.width()) * kBytesPerPixel);
    });
}

// An area wholly off the screen comes out with its edges crossed, which Rect::empty reports: left
// 700 on a screen 640 wide gets right 640. Callers test for that before using it.
Rect cutToScreen(const Engine& engine, Rect area) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, engine.screen.screenWidth);
    area.bottom = std::min(area.bottom, engine.screen.screenHeight);
    return area;
}

void sceneChanged(Engine& engine) {
    ++engine.screen.sceneGeneration;
}

void markDirty(Engine& engine, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    sceneChanged(engine);
    ScreenState& screen = engine.screen;
    DirtyRect& dirty = screen.dirtyRect;
    // The union is one bounding rectangle, so two distant areas also mark everything between them.
    if (dirty.empty()) {
        dirty = {left, top, right, bottom};
    } else {
        dirty = {std::min(dirty.left, left), std::min(dirty.top, top), std::max(dirty.right, right),
                 std::max(dirty.bottom, bottom)};
    }
    // The edges are inclusive, so the last valid column is screenWidth - 1. markWholeScreenDirty
    // can pass the full width and height because of this cut.
    dirty.left = std::max(dirty.left, 0);
    dirty.top = std::max(dirty.top, 0);
    dirty.right = std::min(dirty.right, screen.screenWidth - 1);
    dirty.bottom = std::min(dirty.bottom, screen.screenHeight - 1);
}

int32_t saturated(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t cellWidthAsDrawn(const Picture& picture) {
    // A cell count of 0 is taken as 1, which avoids dividing by zero. A picture 600 wide with 3
    // cells has cells of 200, drawn 100 wide when half of each is mask.
    int32_t cellWidth = picture.width / std::max(picture.cellCount, 1);
    return picture.transMode == kTransAlphaMask ? cellWidth / 2 : cellWidth;
}

// Far-off areas stay far off instead of wrapping onto the screen.
void markDirtyArea(Engine& engine, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    markDirty(engine, saturated(left), saturated(top), saturated(right), saturated(bottom));
}

void markWholeScreenDirty(Engine& engine) {
    markDirty(engine, 0, 0, engine.screen.screenWidth, engine.screen.screenHeight);
}

void markPictureDirty(Engine& engine, const Picture& picture, int32_t x, int32_t y) {
    // Adding in 64 bits keeps a position near the 32-bit limit from wrapping before it is
    // saturated. At x = 10, a cell drawn 100 wide marks columns 10 to 111.
    markDirtyArea(engine, x, y, int64_t(x) + cellWidthAsDrawn(picture) + 1,
                  int64_t(y) + picture.height + 1);
}

Rect composedArea(const Engine& engine, std::optional<DirtyRect> area) {
    if (!area) return Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    // One of the 2 turns the inclusive edge into an exclusive one, the other is the extra column
    // or row: right = 99 gives 101, so column 100 is painted too.
    return cutToScreen(engine, Rect{area->left, area->top, area->right + 2, area->bottom + 2});
}

bool reducedViewComposing(const Engine& engine) {
    return engine.scene.reducedMenuView && engine.menu.windowEraseView;
}

namespace {

// Top layer first: each keeps the spans of its rows that nothing above
// covers, then covers what it makes its own. Layer i's spans end at
// layerSpanEnds[i] and begin where layer i + 1's end.
void findShownSpans(ScreenState& screen) {
    screen.layerSpans.clear();
    screen.layerSpanEnds.assign(screen.sceneLayers.size(), 0);
    // The index is unsigned, so it is tested before it is lowered and the loop ends after layer 0.
    for (size_t i = screen.sceneLayers.size(); i-- > 0;) {
        const PlacedDraw& layer = screen.sceneLayers[i];
        const Rect extent = layer.extent();
        const Occlusion::Stretch columns = screen.occlusion.stretch(extent.left, extent.right);
        for (int y = extent.bottom - 1; y >= extent.top; --y) {
            const size_t spans = screen.layerSpans.size();
            // The spans must be taken before the layer adds its own cover, or it would hide
            // itself.
            screen.occlusion.addUncovered(y, columns, screen.layerSpans);
            // A row hidden whole covers nothing new.
            if (screen.layerSpans.size() > spans) layer.coverOpaque(y, screen.occlusion);
        }
        // If layer 2 adds 4 spans, layer 1 none and layer 0 adds 3, the ends are 7, 4, 4 for
        // layers 0, 1, 2. Layer 0 then owns spans 4 to 6, and layer 1 owns an empty range.
        screen.layerSpanEnds[i] = screen.layerSpans.size();
    }
}

// Nothing moved since the last composition of the area: its cover and spans
// still hold.
bool occlusionHolds(const ScreenState& screen, const Rect& area) {
    // Only the extents of the layers are compared, so a change of their pixels or opacity has to
    // raise sceneGeneration to be noticed here. A different number of layers also fails the
    // comparison.
    return screen.occlusionGeneration == screen.sceneGeneration && screen.occludedArea == area &&
           std::equal(screen.sceneLayers.begin(), screen.sceneLayers.end(),
                      screen.occludedExtents.begin(), screen.occludedExtents.end(),
                      [](const PlacedDraw& layer, const Rect& extent) {
                          return layer.extent() == extent;
                      });
}

// The cover and the spans anew, with what they were worked out for.
void workOutOcclusion(ScreenState& screen, const Rect& area) {
    screen.occlusion.reset(area);
    findShownSpans(screen);
    // The background comes last, when every layer has added its cover: it gets what is still
    // uncovered.
    screen.backgroundSpans.clear();
    for (int y = area.top; y < area.bottom; ++y)
        screen.occlusion.addUncovered(y, area.left, area.right, screen.backgroundSpans);
    screen.occludedArea = area;
    screen.occludedExtents.clear();
    for (const PlacedDraw& layer : screen.sceneLayers)
        screen.occludedExtents.push_back(layer.extent());
}

// Layers [first, last), bottom to top, over their shown spans.
void drawShownSpans(ScreenState& screen, size_t first, size_t last) {
    const std::vector<size_t>& ends = screen.layerSpanEnds;
    for (size_t layer = first; layer < last; ++layer) {
        // The topmost layer's spans were stored first, so they begin at 0; any other layer's begin
        // where those of the layer above end.
        const size_t begin = layer + 1 < ends.size() ? ends[layer + 1] : 0;
        for (size_t span = begin; span < ends[layer]; ++span) {
            screen.sceneLayers[layer].draw(screen.sceneBuffer, screen.layerSpans[span]);
        }
    }
}

}  // namespace

// What later layers cover is never drawn: the pixels come out as though
// every layer had been drawn whole, bottom to top.
void composeScene(Engine& engine, std::optional<DirtyRect> area) {
    Rect rect = composedArea(engine, area);
    if (rect.empty()) return;
    ScreenState& screen = engine.screen;
    std::vector<PlacedDraw>& layers = screen.sceneLayers;
    layers.clear();
    placeSprites(engine, rect, SpriteLayer::Lower, layers);
    placeStandingPictures(engine, rect, layers);
    // Marks where the text window may have to go between the layers when they are drawn. The
    // window adds no cover of its own, so what lies beneath it is still drawn.
    const size_t firstUpperSprite = layers.size();
    placeSprites(engine, rect, SpriteLayer::Upper, layers);

    // The check has to come before sceneChanged, which would make it fail every time. The raised
    // generation is then recorded as the one the spans belong to, so composing again with nothing
    // else changed can reuse them.
    if (!occlusionHolds(screen, rect)) workOutOcclusion(screen, rect);
    sceneChanged(engine);
    screen.occlusionGeneration = screen.sceneGeneration;
    drawBackground(engine, rect, screen.backgroundSpans);
    drawShownSpans(screen, 0, firstUpperSprite);
    // Under opaque parts of upper sprites the layers below were skipped, so sceneBuffer may hold
    // old pixels there when the window is drawn; the upper sprites then paint over them.
    if (windowBehindSprites(engine)) drawTextWindowLayer(engine, rect);
    drawShownSpans(screen, firstUpperSprite, layers.size());
    applyFilters(engine, rect);
    if (!reducedViewComposing(engine)) drawOverlays(engine, rect);
    if (!windowBehindSprites(engine)) drawTextWindowLayer(engine, rect);
}

namespace {

void presentBands(Engine& engine, Rect area, const Host::BandDrawer& drawBand) {
    area = cutToScreen(engine, area);
    if (area.empty()) return;
    engine.host.drawAndPresent(engine.screen.windowSurface, area, drawBand);
}

void copyOntoWindow(Engine& engine, const Picture& source, Rect area) {
    ScreenState& screen = engine.screen;
    // The window surface needs no copy onto itself, only presenting.
    if (&source == &screen.windowSurface) {
        area = cutToScreen(engine, area);
        if (!area.empty()) engine.host.present(screen.windowSurface, area);
        return;
    }
    presentBands(engine, area,
                 [&](const Rect& band) { copyArea(source, screen.windowSurface, band); });
}

}  // namespace

void showOnWindow(Engine& engine, Rect area) {
    showPictureOnWindow(engine, engine.screen.frontBuffer, area);
}

// Unlike showOnWindow, this leaves sceneGeneration alone, so the next composition may keep its
// spans.
void showTextOnWindow(Engine& engine, Rect area) {
    copyOntoWindow(engine, engine.screen.frontBuffer, area);
}

void eraseTextFromWindow(Engine& engine, Rect area) {
    ScreenState& screen = engine.screen;
    // Both buffers are restored from sceneBuffer, so it must still hold the composed scene without
    // text. Were frontBuffer left out, the next showOnWindow would bring the erased text back.
    presentBands(engine, area, [&](const Rect& band) {
        copyArea(screen.sceneBuffer, screen.frontBuffer, band);
        copyArea(screen.sceneBuffer, screen.windowSurface, band);
    });
}

void showPictureOnWindow(Engine& engine, const Picture& source, Rect area) {
    sceneChanged(engine);
    copyOntoWindow(engine, source, area);
}

void drawFrameOnWindow(Engine& engine, Rect area, const Host::BandDrawer& drawBand) {
    sceneChanged(engine);
    presentBands(engine, area, drawBand);
}

}  // namespace velkan
