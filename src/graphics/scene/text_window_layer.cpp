/*
 * Draws the text window over the composed scene and switches it on and off. Showing sets
 * windowLayerOn before composing, so that drawTextWindowLayer lets the window through; drawing the
 * background then sets textShown, without which hideTextWindow does nothing. Hiding clears both
 * flags and composes again without the window. Either way the window effect runs last, over the
 * changed area.
 */
#include "graphics/scene/text_window_layer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/effects/effects.h"
#include "graphics/graphics_constants.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/pixels/pixel_words.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

ROW_FUNCTION void weighRow(uint8_t* __restrict row, const uint8_t* __restrict weights, int bytes) {
    int b = 0;
    for (; b + kPixelWordsBytes <= bytes; b += kPixelWordsBytes) {
        PixelWords part, weight;
        // Copying in and out lets the rows start at any address; bytes that don't fill a whole
        // PixelWords are weighed one by one below.
        std::memcpy(&part, row + b, kPixelWordsBytes);
        std::memcpy(&weight, weights + b, kPixelWordsBytes);
        weighBytes(part, weight);
        std::memcpy(row + b, &part, kPixelWordsBytes);
    }
    for (; b < bytes; ++b) row[b] = weigh(weights[b], row[b]);
}

void multiplyByColour(Picture& scene, const Rect& cut, int32_t colour) {
    if (colour == kWhiteColour || cut.empty()) return;
    std::vector<uint8_t> weights(size_t(cut.width()) * kBytesPerPixel);
    for (size_t b = 0; b < weights.size(); ++b) {
        // Repeats the colour's bytes, lowest first, for each pixel: 0x336699 starts 0x99, 0x66,
        // 0x33. One row of weights serves all rows of `cut`.
        weights[b] = uint8_t(colour >> (8 * (b % kBytesPerPixel)));
    }
    for (int y = cut.top; y < cut.bottom; ++y) {
        weighRow(scene.row(y) + cut.left * kBytesPerPixel, weights.data(), int(weights.size()));
    }
}

void drawText(Engine& engine, const Rect& cut) {
    const TextState& text = engine.text;
    Picture& scene = engine.screen.sceneBuffer;
    int screenWidth = engine.screen.screenWidth;
    for (int y = cut.top; y < cut.bottom; ++y) {
        uint8_t* row = scene.row(y);
        const uint8_t* layer = text.textColourLayer.row(y);
        const uint8_t* coverage = &text.textCoverage[size_t(y) * screenWidth];
        for (int x = cut.left; x < cut.right; ++x) {
            uint8_t o = coverage[x];
            if (o == 0) continue;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                uint8_t& v = row[x * kBytesPerPixel + c];
                // The text colour is added without weighing, so the layer must already hold it
                // scaled by coverage. The sum is held to kMaxChannel instead of wrapping.
                v = uint8_t(std::min(int(kMaxChannel), blendTable[v][kMaxChannel - o] +
                                                           layer[x * kBytesPerPixel + c]));
            }
            // The shadow darkens the pixel to the right before the loop gets there, so text there
            // is drawn over it; going right to left would darken finished text. It can land one
            // column past `cut`, hence the check against the screen's width.
            if (text.window.shadow && x + 1 < screenWidth) {
                for (int c = 0; c < kBytesPerPixel; ++c) {
                    uint8_t& v = row[(x + 1) * kBytesPerPixel + c];
                    v = blendTable[v][kMaxChannel - o];
                }
            }
        }
    }
}

// The window's background over `cut`, a part of the window on the screen;
// the window then counts as shown.
void drawBackgroundOver(Engine& engine, const Rect& cut) {
    TextState& text = engine.text;
    const TextWindow& window = text.window;
    if (window.windowColour == kWindowPictureColour) {
        // The clip is inclusive, hence the 1 less. A window picture may reach kShadowMargin pixels
        // past `cut`, while a tint stays inside it.
        ClipRect clip{cut.left, cut.top, cut.right - 1 + kShadowMargin,
                      cut.bottom - 1 + kShadowMargin};
        drawPicture(engine, window.windowPicture, engine.screen.sceneBuffer, clip, window.x1,
                    window.y1);
    } else {
        multiplyByColour(engine.screen.sceneBuffer, cut, window.windowColour);
    }
    text.textShown = true;
}

}  // namespace

Rect clippedWindowRect(const Engine& engine) {
    const TextWindow& window = engine.text.window;
    int maxX = engine.screen.screenWidth - 1;
    int maxY = engine.screen.screenHeight - 1;
    // The window's x2 and y2 are inclusive: on a screen 640 wide, x1 -10 and x2 700 give left 0
    // and right 640.
    return Rect{std::clamp(window.x1, 0, maxX), std::clamp(window.y1, 0, maxY),
                std::clamp(window.x2, 0, maxX) + 1, std::clamp(window.y2, 0, maxY) + 1};
}

DirtyRect widenedForShadow(const Rect& rect) {
    return {rect.left, rect.top, rect.right - 1 + kShadowMargin, rect.bottom - 1 + kShadowMargin};
}

void hideTextWindow(Engine& engine) {
    TextState& text = engine.text;
    if (!text.textShown || !text.eraseWindowOnEffect) return;
    // Both flags go off before composing, or drawTextWindowLayer would draw the window again.
    text.windowLayerOn = text.textShown = false;
    const TextWindow& window = text.window;
    markDirty(engine, window.x1, window.y1, window.x2, window.y2);
    DirtyRect dirty = engine.screen.dirtyRect;
    composeScene(engine, dirty);
    runEffect(engine, engine.effects.windowEffect, dirty);
}

void forceHideTextWindow(Engine& engine) {
    bool erase = engine.text.eraseWindowOnEffect;
    // hideTextWindow does nothing while this flag is off, so it is set for the one call and then
    // put back.
    engine.text.eraseWindowOnEffect = true;
    hideTextWindow(engine);
    engine.text.eraseWindowOnEffect = erase;
}

void showTextWindow(Engine& engine) {
    TextState& text = engine.text;
    if (text.textShown) return;
    // textShown is not set here but by drawBackgroundOver, once the layer is really drawn.
    text.windowLayerOn = true;
    composeScene(engine);
    runEffect(engine, engine.effects.windowEffect, widenedForShadow(clippedWindowRect(engine)));
}

void shadeRect(Engine& engine, Picture& picture, const Rect& area, int32_t colour) {
    multiplyByColour(picture, cutToScreen(engine, area), colour);
    engine.text.textShown = true;
}

void drawWindowBackground(Engine& engine, const Rect& area) {
    const Rect cut = intersect(clippedWindowRect(engine), area);
    // Unlike drawTextWindowLayer, this ignores windowLayerOn and textModeOn and draws no text.
    if (!cut.empty()) drawBackgroundOver(engine, cut);
}

void drawTextWindowLayer(Engine& engine, const Rect& area) {
    if (!engine.text.windowLayerOn || !engine.text.textModeOn) return;
    const Rect cut = intersect(clippedWindowRect(engine), area);
    if (cut.empty()) return;
    drawBackgroundOver(engine, cut);
    // Text goes on after the background, which would otherwise tint or hide it. An empty coverage
    // buffer has no rows to read.
    if (!engine.text.textCoverage.empty()) drawText(engine, cut);
}

}  // namespace velkan
