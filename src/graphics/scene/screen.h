#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/picture.h"
#include "base/screen_size.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/occlusion.h"

namespace velkan {

struct Engine;

// An area in inclusive pixel coordinates, unlike Rect, whose right and bottom
// are exclusive; all four 0 means nothing.
struct DirtyRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct ScreenState {
    int32_t screenWidth = kDefaultScreenWidth;
    int32_t screenHeight = kDefaultScreenHeight;
    Picture frontBuffer;        // the picture the window shows
    Picture sceneBuffer;        // where composeScene paints the new scene
    Picture backgroundPicture;  // the background layer
    Picture workBuffer;         // scratch for centring and effects
    DirtyRect dirtyRect;        // what to compose and present next
    // Counts the changes of what composition draws and of what the screen
    // pictures hold, but for text typed and the click cursor; it starts past
    // every generation kept before any change.
    uint64_t sceneGeneration = 1;
    // The window itself; hosts only copy (and scale) rectangles of it.
    Picture windowSurface;
    // Composition's scratch, kept to spare allocations: the layers above the
    // background, bottom to top, what of them shows, and the spans of each.
    std::vector<PlacedDraw> sceneLayers;
    Occlusion occlusion;
    std::vector<RowSpan> layerSpans;
    std::vector<size_t> layerSpanEnds;
    std::vector<RowSpan> backgroundSpans;  // what of the background shows
    // The cover and the spans hold for the next composition of the same area
    // while the scene's generation stays where the last one left it and the
    // layers lie where they lay.
    uint64_t occlusionGeneration = 0;
    Rect occludedArea;
    std::vector<Rect> occludedExtents;  // of sceneLayers, bottom to top
};

// The screen pictures of the current size, all black, shown on the window.
void createScreenSurfaces(Engine& engine);
void presentWholeWindow(Engine& engine);
// Every screen picture black again, and the window with them.
void clearScreens(Engine& engine);

// The window surface as a PNG file; a run that ended before the surface was
// made shows a black screen. False when the file cannot be written.
bool writeScreenshot(const Engine& engine, const std::string& path);

}  // namespace velkan
