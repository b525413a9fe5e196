#include "graphics/overlays/overlays.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "graphics/overlays/number_glyphs.h"
#include "graphics/pixels/blend_table.h"
#include "program/engine.h"

namespace velkan {
namespace {

// Calls `change(pixel)` on every pixel of the area of sceneBuffer.
template <typename Change>
void forEachPixel(Engine& engine, const Rect& area, Change change) {
    Picture& scene = engine.screen.sceneBuffer;
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* pixel = scene.row(y) + area.left * kBytesPerPixel;
        for (int x = area.left; x < area.right; ++x, pixel += kBytesPerPixel) change(pixel);
    }
}

// Row by row over the bytes, which the compiler turns into vector code.
void invert(Engine& engine, const Rect& area) {
    Picture& scene = engine.screen.sceneBuffer;
    const size_t bytes = size_t(area.width()) * kBytesPerPixel;
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* row = scene.row(y) + area.left * kBytesPerPixel;
        for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(kMaxChannel - row[i]);
    }
}

// Blue, green, red of 0xRRGGBB, in a pixel's byte order.
std::array<uint8_t, kBytesPerPixel> pixelBytesOf(int32_t colour) {
    return {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
}

void tintGrey(Engine& engine, const Rect& area) {
    const auto tint = pixelBytesOf(engine.overlays.monochromeColour);
    forEachPixel(engine, area, [&tint](uint8_t* pixel) {
        const auto& weights = blendTable[(pixel[0] + pixel[1] + pixel[2]) / 3];
        for (int channel = 0; channel < kBytesPerPixel; ++channel) {
            pixel[channel] = weights[tint[size_t(channel)]];
        }
    });
}

void fillBar(Engine& engine, const Bar& bar, const Rect& area) {
    // A maximum of 0 has no length to divide by: such a bar shows nothing.
    if (bar.x == kNoOverlay || bar.maximum == 0) return;
    const int64_t length = int64_t(bar.width) * bar.value / bar.maximum;
    if (length <= 0) return;
    // Only the composed area is filled, so nothing lands outside the screen;
    // a negative height ends above the top, not where a cut number would.
    const int64_t right = std::min<int64_t>(int64_t(bar.x) + length, area.right);
    const int64_t bottom = std::min<int64_t>(int64_t(bar.y) + bar.height, area.bottom);
    Rect filled{std::max(bar.x, area.left), std::max(bar.y, area.top), 0, 0};
    if (right <= filled.left || bottom <= filled.top) return;
    filled.right = int(right);
    filled.bottom = int(bottom);
    const auto colour = pixelBytesOf(bar.colour);
    forEachPixel(engine, filled, [&colour](uint8_t* pixel) {
        for (int channel = 0; channel < kBytesPerPixel; ++channel) {
            pixel[channel] = colour[size_t(channel)];
        }
    });
}

void drawNumber(Engine& engine, const NumberDisplay& number, const Rect& area) {
    if (number.x == kNoOverlay) return;
    if (number.x + 4 * int64_t(number.height) < area.left ||
        int64_t(number.y) + number.width < area.top || area.right < number.x ||
        area.bottom < number.y) {
        return;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%3d", number.value);
    drawNumberGlyphs(engine, digits, number, area);
}

}  // namespace

void clearOverlays(Engine& engine) {
    engine.overlays = OverlayState{};
}

void applyFilters(Engine& engine, const Rect& area) {
    const OverlayState& overlays = engine.overlays;
    if (overlays.negativeMode == kNegativeBeforeMonochrome) invert(engine, area);
    if (overlays.monochromeOn) tintGrey(engine, area);
    if (overlays.negativeMode == kNegativeAfterMonochrome) invert(engine, area);
}

void drawOverlays(Engine& engine, const Rect& area) {
    for (const Bar& bar : engine.overlays.bars) fillBar(engine, bar, area);
    for (const NumberDisplay& number : engine.overlays.numbers) drawNumber(engine, number, area);
}

}  // namespace velkan
