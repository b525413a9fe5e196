#pragma once
#include <cstdint>
#include <string>

#include "graphics/picture.h"

namespace velkan {

struct Engine;

inline constexpr int kDefaultScreenWidth = 640;
inline constexpr int kDefaultScreenHeight = 480;
inline constexpr int kLargeScreenWidth = 800;  // ";mode800"
inline constexpr int kLargeScreenHeight = 600;

struct ScreenState {
    int32_t screenWidth = kDefaultScreenWidth;
    int32_t screenHeight = kDefaultScreenHeight;
    // What the window shows; hosts only copy (and scale) rectangles of it.
    Picture windowSurface;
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
