#pragma once
#include <cstdint>
#include <optional>

#include "base/picture.h"
#include "graphics/scene/screen.h"
#include "platform/host.h"

namespace velkan {

struct Engine;

// Anything but text may have changed in the scene or on the screen: a kept
// window background is no longer to be trusted.
void sceneChanged(Engine& engine);

// Unions an area (inclusive coordinates) into dirtyRect, cut to the screen.
void markDirty(Engine& engine, int32_t left, int32_t top, int32_t right, int32_t bottom);

// A position worked out from script numbers, held to the 32-bit range.
int32_t saturated(int64_t value);

// The width of one cell as drawn: an alpha cell's right half is its mask.
int32_t cellWidthAsDrawn(const Picture& picture);

// markDirty for an area whose edges may lie beyond the 32-bit range.
void markDirtyArea(Engine& engine, int64_t left, int64_t top, int64_t right, int64_t bottom);
void markWholeScreenDirty(Engine& engine);

// Marks a picture placed at (x, y), one pixel wider and higher than it is.
void markPictureDirty(Engine& engine, const Picture& picture, int32_t x, int32_t y);

// Paints every layer of the area into sceneBuffer, bottom to top: background,
// lower sprites, standing pictures, the text window when it sits behind the
// sprites, upper sprites, filters, overlays, the text window on top. The area
// is inclusive and grows by one column and row; none means the whole screen.
void composeScene(Engine& engine, std::optional<DirtyRect> area = std::nullopt);

// While the window erase view composes and `mode_tilu` is on, sprites below
// this number, the bars and the numbers are left out.
inline constexpr int kFirstSpriteOfReducedView = 10;
bool reducedViewComposing(const Engine& engine);

// Copies an area of frontBuffer to the window and shows it (`area` in
// exclusive coordinates, cut to the screen).
void showOnWindow(Engine& engine, Rect area);
// The same for an area where only text or the click cursor was drawn over
// what the scene shows: the scene counts as unchanged.
void showTextOnWindow(Engine& engine, Rect area);
// frontBuffer and the window back to sceneBuffer over an area where only
// text was drawn since they last agreed, shown.
void eraseTextFromWindow(Engine& engine, Rect area);
// The same from any screen-size picture: effects show frames that are not
// frontBuffer.
void showPictureOnWindow(Engine& engine, const Picture& source, Rect area);
// Draws a frame onto the window surface with `drawBand`, band by band of
// rows of `area` (cut to the screen), and shows it: the host converts each
// band while it is in the cache.
void drawFrameOnWindow(Engine& engine, Rect area, const Host::BandDrawer& drawBand);

// Copies the pixels of an area between two 24-bit pictures that both hold it.
void copyArea(const Picture& from, Picture& to, const Rect& area);
Rect cutToScreen(const Engine& engine, Rect area);

// The exclusive pixel rectangle composeScene paints for an area.
Rect composedArea(const Engine& engine, std::optional<DirtyRect> area);

}  // namespace velkan
