/*
 * Holds the game's background picture and copies the visible part of it into the scene buffer.
 * setBackgroundColour and setBackgroundPicture both record a name in the scene and rebuild the one
 * picture kept in the screen state, which drawBackground reads later; neither setter touches the
 * scene buffer. A loaded picture that is not already 24-bit at screen size is redrawn by way of
 * the work buffer, whose former contents are lost.
 */
#include "graphics/background.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "graphics/composition.h"
#include "graphics/draw_picture.h"
#include "graphics/picture_loader.h"
#include "graphics/scene.h"

namespace velkan {
namespace {

// Blue comes from the lowest byte and the top byte is ignored: 0xFF8000 is stored as 00, 80, FF.
// Three bytes go to each pixel, so the picture must be 24-bit.
void fillColour(Picture& picture, int32_t colour) {
    const uint8_t bgr[kBytesPerPixel] = {uint8_t(colour), uint8_t(colour >> 8),
                                         uint8_t(colour >> 16)};
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* row = picture.row(y);
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(row + x * kBytesPerPixel, bgr, kBytesPerPixel);
    }
}

// The area is not clipped here, so it must lie inside the picture; right and bottom are exclusive.
void fillBlack(Picture& picture, const Rect& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::memset(picture.row(y) + area.left * kBytesPerPixel, 0,
                    size_t(area.width()) * kBytesPerPixel);
    }
}

// Only a 24-bit picture of the screen's size is copied as it is; anything
// else (smaller, larger, paletted) is drawn centred on black.
bool fitsScreen(const Engine& engine, const Picture& picture) {
    return picture.hasImage() && picture.bitCount == kTrueColourBits &&
           visibleCellWidth(picture) == engine.screen.screenWidth &&
           picture.height == engine.screen.screenHeight;
}

void centreBackground(Engine& engine) {
    ScreenState& screen = engine.screen;
    Picture& background = screen.backgroundPicture;
    std::fill(screen.workBuffer.bits.begin(), screen.workBuffer.bits.end(), 0);
    // Halving both sizes gives the corner: a 640x480 picture on an 800x600 screen starts at (80,
    // 60), and one 1000 wide starts at -100.
    drawPicture(engine, background, screen.workBuffer, std::nullopt,
                screen.screenWidth / 2 - visibleCellWidth(background) / 2,
                screen.screenHeight / 2 - background.height / 2);
    // The picture is both source and result, so it may be released only after it has been drawn
    // into the work buffer.
    releasePicture(background);
    createImage(background, screen.screenWidth, screen.screenHeight);
    copyArea(screen.workBuffer, background, Rect{0, 0, screen.screenWidth, screen.screenHeight});
}

}  // namespace

void setBackgroundColour(Engine& engine, std::string_view name, int32_t colour) {
    engine.scene.backgroundName = std::string(name);
    const BackgroundArea& area = engine.scene.backgroundArea;
    Picture& background = engine.screen.backgroundPicture;
    releasePicture(background);
    if (area.x == kWholeScreenBackground) {
        createImage(background, engine.screen.screenWidth, engine.screen.screenHeight);
    } else {
        // The size is taken from the area as it is now, with negative sides counted as 0.
        createImage(background, std::max(area.width, 0), std::max(area.height, 0));
    }
    fillColour(background, colour);
}

void setBackgroundPicture(Engine& engine, std::string_view specification) {
    engine.scene.backgroundName = std::string(specification);
    Picture& background = engine.screen.backgroundPicture;
    loadPicture(engine, background, specification);
    // Set after the load, so that it replaces whatever mode the load left.
    background.transMode = kTransOpaque;
    if (!fitsScreen(engine, background)) centreBackground(engine);
}

// With `bgalia`, scene pixel (px, py) shows background pixel (px - x, py - y)
// inside the area; the copy is also cut to the background picture, which a
// colour background has only at the area's size.
void drawBackground(Engine& engine, const Rect& area) {
    ScreenState& screen = engine.screen;
    const BackgroundArea& shown = engine.scene.backgroundArea;
    const Picture& background = screen.backgroundPicture;
    int offsetX = 0;
    int offsetY = 0;
    Rect copied = area;
    if (shown.x != kWholeScreenBackground) {
        // Black goes down first because the area may reach past the part the background covers. In
        // whole-screen mode nothing is blacked out.
        fillBlack(screen.sceneBuffer, area);
        offsetX = shown.x;
        offsetY = shown.y;
        copied.left = std::max(copied.left, shown.x);
        copied.top = std::max(copied.top, shown.y);
        // The sum is made in 64 bits because position plus width may not fit an int.
        copied.right = int(std::min<int64_t>(copied.right, int64_t(shown.x) + shown.width));
        copied.bottom = int(std::min<int64_t>(copied.bottom, int64_t(shown.y) + shown.height));
    }
    if (!background.hasImage() || background.bitCount != kTrueColourBits) return;
    // The second cut keeps the source inside the picture. With x = 100, an area width of 200 and a
    // picture 150 wide, columns 100 to 249 are copied from source columns 0 to 149.
    copied.left = std::max(copied.left, offsetX);
    copied.top = std::max(copied.top, offsetY);
    copied.right = int(std::min<int64_t>(copied.right, int64_t(offsetX) + background.width));
    copied.bottom = int(std::min<int64_t>(copied.bottom, int64_t(offsetY) + background.height));
    // Without this an inverted rectangle would turn into a huge size_t width.
    if (copied.empty()) return;
    for (int y = copied.top; y < copied.bottom; ++y) {
        std::memcpy(screen.sceneBuffer.row(y) + copied.left * kBytesPerPixel,
                    background.row(y - offsetY) + (copied.left - offsetX) * kBytesPerPixel,
                    size_t(copied.width()) * kBytesPerPixel);
    }
}

}  // namespace velkan
