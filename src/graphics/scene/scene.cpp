/*
 * Sets up, empties and places the standing pictures. A slot's name decides whether
 * placeStandingPictures draws it, so releasing a picture goes with clearing the name. startScene
 * needs the screen size already set.
 */
#include "graphics/scene/scene.h"

#include <cstdint>

#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {

void startScene(Engine& engine) {
    SceneState& scene = engine.scene;
    // Centres lie at quarters of the width: 640 gives 160, 320 and 480.
    const int32_t quarter = engine.screen.screenWidth / 4;
    for (int i = 0; i < kStandingSlotCount; ++i) scene.standingSlots[i].centreX = quarter * (i + 1);
    scene.underlineY = engine.screen.screenHeight;
    scene.humanzLevel = kDefaultHumanzLevel;
    scene.backgroundArea = BackgroundArea{};
}

void clearScene(Engine& engine) {
    engine.scene.backgroundName = "black";
    for (StandingSlot& slot : engine.scene.standingSlots) {
        releasePicture(slot.picture);
        slot.name.clear();
    }
}

void placeStandingPictures(const Engine& engine, const Rect& area,
                           std::vector<PlacedDraw>& layers) {
    // ClipRect's right and bottom are inclusive while Rect's are not, hence the 1 less.
    const ClipRect clip{area.left, area.top, area.right - 1, area.bottom - 1};
    for (const StandingSlot& slot : engine.scene.standingSlots) {
        if (slot.name.empty()) continue;
        layers.emplace_back(engine, slot.picture, engine.screen.sceneBuffer, clip, slot.x, slot.y);
    }
}

bool windowBehindSprites(const Engine& engine) {
    return engine.scene.windowBehindSprites;
}

void markSlotDirty(Engine& engine, const StandingSlot& slot) {
    markPictureDirty(engine, slot.picture, slot.x, slot.y);
}

void emptySlot(Engine& engine, StandingSlot& slot) {
    // Marked before the release, because the area comes from the picture's own size.
    markSlotDirty(engine, slot);
    releasePicture(slot.picture);
    slot.name.clear();
}

}  // namespace velkan
