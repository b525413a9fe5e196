/*
 * Keeps the scene's background as one picture and copies its visible parts into sceneBuffer. The
 * two setters replace backgroundPicture and record its name and its origin on the screen;
 * restoreBackground picks one of them from a name. drawBackground reads the picture, the origin
 * and backgroundArea together. The setters take the origin from backgroundArea as it is when they
 * run, so a later change of the area does not move the origin by itself.
 */
#include "graphics/scene/background.h"

#include <algorithm>
#include <cstring>

#include "engine/readers.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/scene.h"
#include "program/engine.h"

namespace velkan {
namespace {

// The low byte goes first, so 0xFF8000 is stored as 00, 80, FF: blue, green, red. A picture of no
// width or height is left untouched, which setBackgroundColour relies on when nothing of the
// background shows.
void fillColour(Picture& picture, int32_t colour) {
    const uint8_t bgr[kBytesPerPixel] = {uint8_t(colour), uint8_t(colour >> 8),
                                         uint8_t(colour >> 16)};
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* row = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            std::memcpy(row + x * kBytesPerPixel, bgr, kBytesPerPixel);
        }
    }
}

// Only a 24-bit picture of the screen's size is copied as it is; anything
// else (smaller, larger, paletted) is drawn centred on black.
bool fitsScreen(const Engine& engine, const Picture& picture) {
    // The width compared is that of one drawn cell, which kTransAlphaMask halves: a single-cell
    // picture 1280 wide would pass for 640. The caller therefore sets transMode before asking.
    return picture.hasImage() && picture.bitCount == kTrueColourBits &&
           cellWidthAsDrawn(picture) == engine.screen.screenWidth &&
           picture.height == engine.screen.screenHeight;
}

void centreBackground(Engine& engine) {
    ScreenState& screen = engine.screen;
    Picture& background = screen.backgroundPicture;
    // A smaller picture does not reach the edges, so whatever the work buffer held before must be
    // blacked out first.
    std::fill(screen.workBuffer.bits.begin(), screen.workBuffer.bits.end(), 0);
    // Half the screen less half the picture: on a screen 640 wide, a picture 320 wide starts at
    // 160 and one 800 wide at -80, losing columns on both sides.
    drawPicture(engine, background, screen.workBuffer, std::nullopt,
                screen.screenWidth / 2 - cellWidthAsDrawn(background) / 2,
                screen.screenHeight / 2 - background.height / 2);
    // The old image is the source of the draw above, so it can only be released now. Its
    // replacement has the screen's size, because copyArea uses the same coordinates in both
    // pictures.
    releasePicture(background);
    createImage(background, screen.screenWidth, screen.screenHeight);
    copyArea(screen.workBuffer, background, Rect{0, 0, screen.screenWidth, screen.screenHeight});
}

// The part of a screen rectangle that lies in (x, y, width, height); empty
// when they do not meet.
Rect intersect(Rect rect, int64_t x, int64_t y, int64_t width, int64_t height) {
    // The sums are made in 64 bits so that x + width cannot wrap. Right and bottom are held to at
    // least left and top, so a miss gives size 0, not a negative one: columns 0 to 640 against x =
    // 700, width 100 give left = right = 700.
    rect.left = int(std::max<int64_t>(rect.left, x));
    rect.top = int(std::max<int64_t>(rect.top, y));
    rect.right = int(std::max<int64_t>(std::min<int64_t>(rect.right, x + width), rect.left));
    rect.bottom = int(std::max<int64_t>(std::min<int64_t>(rect.bottom, y + height), rect.top));
    return rect;
}

// The part of a screen rectangle where the background shows.
Rect shownArea(const Engine& engine, const Rect& rect) {
    const BackgroundArea& shown = engine.scene.backgroundArea;
    // The x field alone marks the whole screen; the other fields are not looked at then.
    if (shown.x == kWholeScreenBackground) return rect;
    return intersect(rect, shown.x, shown.y, shown.width, shown.height);
}

}  // namespace

void setBackgroundColour(Engine& engine, std::string_view name, int32_t colour) {
    SceneState& scene = engine.scene;
    scene.backgroundName = std::string(name);
    // The picture is made only as large as the part of the screen where it shows, and its origin
    // is that part's corner.
    Rect kept =
        shownArea(engine, Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight});
    // An empty area may still carry a far-off corner; this puts the origin back to 0, 0.
    if (kept.empty()) kept = Rect{};
    Picture& background = engine.screen.backgroundPicture;
    releasePicture(background);
    createImage(background, kept.width(), kept.height());
    fillColour(background, colour);
    scene.backgroundOriginX = kept.left;
    scene.backgroundOriginY = kept.top;
}

void setBackgroundPicture(Engine& engine, std::string_view pictureName) {
    SceneState& scene = engine.scene;
    scene.backgroundName = std::string(pictureName);
    Picture& background = engine.screen.backgroundPicture;
    loadPicture(engine, background, pictureName);
    background.transMode = kTransOpaque;
    if (!fitsScreen(engine, background)) centreBackground(engine);
    const bool whole = scene.backgroundArea.x == kWholeScreenBackground;
    // With an area set, the picture's top left corner moves to the area's corner, so the area
    // shows the picture's upper left part and not the part that would lie there on a full screen.
    scene.backgroundOriginX = whole ? 0 : scene.backgroundArea.x;
    scene.backgroundOriginY = whole ? 0 : scene.backgroundArea.y;
}

void restoreBackground(Engine& engine, std::string_view name) {
    // Testing for an empty name first also keeps the later look at name[0] within the string. The
    // black name is what gets recorded, even when the given one was empty.
    if (name.empty() || name == kBlackBackground) {
        setBackgroundColour(engine, kBlackBackground, kBlackColour);
    } else if (name == kWhiteBackground) {
        setBackgroundColour(engine, name, kWhiteColour);
    } else if (name[0] == kColourBackgroundMark) {
        setBackgroundColour(engine, name, readColor(engine, name, 1));
    } else {
        setBackgroundPicture(engine, name);
    }
}

// Outside `bgalia`'s area the screen is black; inside it, a scene pixel shows
// the background pixel at its distance from the background's origin. Only
// what no layer above covers is drawn.
void drawBackground(Engine& engine, const Rect& area, const std::vector<RowSpan>& shown) {
    ScreenState& screen = engine.screen;
    const SceneState& scene = engine.scene;
    const Picture& background = screen.backgroundPicture;
    const bool black = scene.backgroundArea.x != kWholeScreenBackground;
    const bool copies = background.hasImage() && background.bitCount == kTrueColourBits;
    const int64_t originX = scene.backgroundOriginX, originY = scene.backgroundOriginY;
    // Screen pixels that have a background pixel to copy: inside the drawn area, the background's
    // area and the picture itself.
    const Rect copied =
        intersect(shownArea(engine, area), originX, originY, background.width, background.height);
    for (const RowSpan& span : shown) {
        const int y = span.y;
        uint8_t* row = screen.sceneBuffer.row(y);
        // Black goes down over the whole span and the picture over it, so the parts beside the
        // picture need no separate handling. With a whole-screen background, pixels outside the
        // picture are not written.
        if (black) {
            std::memset(row + span.left * kBytesPerPixel, 0,
                        size_t(span.right - span.left) * kBytesPerPixel);
        }
        const int left = std::max(span.left, copied.left);
        const int right = std::min(span.right, copied.right);
        if (!copies || y < copied.top || y >= copied.bottom || left >= right) continue;
        // Both differences are at least 0, since `copied` begins no earlier than the origin. With
        // the origin at 100, a picture 150 wide and a span from 50 to 300, columns 100 to 250 are
        // written from picture column 0 on.
        std::memcpy(row + left * kBytesPerPixel,
                    background.row(int(y - originY)) + (left - originX) * kBytesPerPixel,
                    size_t(right - left) * kBytesPerPixel);
    }
}

}  // namespace velkan
