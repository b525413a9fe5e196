#include "graphics/overlays/window_drawing.h"

#include <algorithm>

#include "engine/readers.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

// Each window pixel takes the source pixel its centre falls on, so an
// unstretched copy is exact. Window pixels whose source lies outside the
// picture keep what they show.
void stretchOntoWindow(Engine& engine, const Picture& source, const Rect& from, const Rect& to) {
    Picture& window = engine.screen.windowSurface;
    const Rect shown = cutToScreen(engine, to);
    for (int y = shown.top; y < shown.bottom; ++y) {
        const int sourceY = from.top + int((int64_t(y - to.top) * from.height()) / to.height());
        if (sourceY < 0 || sourceY >= source.height) continue;
        uint8_t* out = window.row(y);
        for (int x = shown.left; x < shown.right; ++x) {
            const int sourceX = from.left + int((int64_t(x - to.left) * from.width()) / to.width());
            if (sourceX < 0 || sourceX >= source.width) continue;
            const PaletteEntry colour = colourAt(source, sourceX, sourceY);
            uint8_t* pixel = out + x * kBytesPerPixel;
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
        }
    }
    engine.host.present(window, shown);
}

// Far beyond any screen, and far from overflowing when sizes are added.
constexpr int64_t kCoordinateLimit = int64_t(1) << 29;

Rect rectangleAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    auto clamp = [](int64_t v) { return int(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); };
    return Rect{clamp(x), clamp(y), clamp(int64_t(x) + width), clamp(int64_t(y) + height)};
}

}  // namespace

// Rectangles of no size, or mirrored by a negative size, draw nothing.
void commandBlt(Engine& engine) {
    const int32_t x = readNumber(engine);
    const int32_t y = readNumberAfterComma(engine);
    const int32_t width = readNumberAfterComma(engine);
    const int32_t height = readNumberAfterComma(engine);
    const int32_t sourceX = readNumberAfterComma(engine);
    const int32_t sourceY = readNumberAfterComma(engine);
    int32_t sourceWidth = width, sourceHeight = height;
    if (commaFollows(engine)) {
        sourceWidth = readNumberAfterComma(engine);
        sourceHeight = readNumberAfterComma(engine);
    }
    const Picture& source = engine.buttons.buttonPicture;
    const Rect to = rectangleAt(x, y, width, height);
    const Rect from = rectangleAt(sourceX, sourceY, sourceWidth, sourceHeight);
    if (!source.hasImage() || to.empty() || from.empty()) return;
    stretchOntoWindow(engine, source, from, to);
}

void commandOfscpy(Engine& engine) {
    ScreenState& screen = engine.screen;
    screen.frontBuffer.bits = screen.windowSurface.bits;
}

}  // namespace velkan
