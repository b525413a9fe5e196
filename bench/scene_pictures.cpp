/*
 * Builds the pictures for the scene benchmarks by arithmetic alone, so every run draws the same
 * bytes. setUpStandingScene sets the screen size before it creates the surfaces, then fills the
 * background and gives each standing slot its own masked ellipse from makeStanding.
 */
#include "scene_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/scene/screen.h"

namespace velkan::bench {
namespace {

constexpr int kStandingWidth = 300;  // visible; the mask doubles the picture
constexpr int kStandingHeight = 500;

// An ellipse whose mask turns clear over a few pixels; the right half is the
// mask.
void makeStanding(Picture& picture) {
    createImage(picture, 2 * kStandingWidth, kStandingHeight);
    fillPattern(picture, 3);
    // The 10 pixels left around the ellipse hold its whole soft edge.
    const double rx = kStandingWidth / 2.0 - 10, ry = kStandingHeight / 2.0 - 10;
    for (int y = 0; y < kStandingHeight; ++y) {
        uint8_t* mask = picture.row(y) + kStandingWidth * kBytesPerPixel;
        for (int x = 0; x < kStandingWidth; ++x) {
            double dx = (x - kStandingWidth / 2.0) / rx, dy = (y - kStandingHeight / 2.0) / ry;
            double outside = (std::sqrt(dx * dx + dy * dy) - 1) * rx;  // pixels past the edge
            // Zero inside the ellipse, then 64 more for each pixel outward: 2 pixels out gives
            // 128, and from 4 on the value stays at 255.
            int value = std::clamp(int(outside * 64), 0, 255);
            std::memset(mask + x * kBytesPerPixel, value, kBytesPerPixel);
        }
    }
    picture.transMode = kTransAlphaMask;
}

}  // namespace

void fillPattern(DibImage& image, int seed) {
    // As 7 is odd, the bytes take all 256 values before they repeat. Seed 3 starts 3, 10, 17.
    for (size_t i = 0; i < image.bits.size(); ++i) image.bits[i] = uint8_t(i * 7 + seed);
}

void setUpStandingScene(Engine& engine) {
    engine.screen.screenWidth = kSceneWidth;
    engine.screen.screenHeight = kSceneHeight;
    createScreenSurfaces(engine);
    fillPattern(engine.screen.backgroundPicture, 1);
    // The centres fall at 200, 400 and 600, so the 300-pixel figures start at x = 50, 250 and 450
    // and overlap by 100.
    int centre = kSceneWidth / 4;
    for (StandingSlot& slot : engine.scene.standingSlots) {
        makeStanding(slot.picture);
        slot.name = "standing";
        slot.x = centre - kStandingWidth / 2;
        slot.y = kSceneHeight - kStandingHeight;
        centre += kSceneWidth / 4;
    }
}

}  // namespace velkan::bench
