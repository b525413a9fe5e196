/*
 * Keeps the text window's settings and the two screen-sized layers, colour and coverage, that hold
 * its glyphs. textLayerExtent bounds the pixels that may be set in either layer, so a clear
 * touches only that rectangle unless the screen size has changed. A page clear notes the extent,
 * empties the layers, and then either erases the text in place or builds scene and background
 * anew, depending on windowBackgroundGeneration. Backing up and restoring move both layers and the
 * extent together.
 */
#include "text/text_window.h"

#include <algorithm>

#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "program/engine.h"
#include "text/text_history.h"

namespace velkan {

const char kDefaultFontFace[] = "ＭＳ ゴシック";

namespace {

// True when the layers were made anew for another screen size.
bool fitTextLayers(Engine& engine) {
    const ScreenState& screen = engine.screen;
    TextState& text = engine.text;
    const bool fits = text.textColourLayer.width == screen.screenWidth &&
                      text.textColourLayer.height == screen.screenHeight &&
                      text.textCoverage.size() == size_t(screen.screenWidth) * screen.screenHeight;
    if (fits) return false;
    createImage(text.textColourLayer, screen.screenWidth, screen.screenHeight);
    // resize keeps the old bytes, which now fall on other rows, so the caller has to fill both
    // layers whenever this returns true.
    text.textCoverage.resize(size_t(screen.screenWidth) * screen.screenHeight);
    return true;
}

}  // namespace

// Only the part text was drawn on needs emptying: a page clear then costs
// the page, not the screen.
void clearTextLayers(Engine& engine) {
    TextState& text = engine.text;
    // Copied before the field is reset, because the partial clear below still needs it.
    const Rect extent = text.textLayerExtent;
    text.textLayerExtent = Rect{};
    if (fitTextLayers(engine)) {
        std::fill(text.textColourLayer.bits.begin(), text.textColourLayer.bits.end(), 0);
        std::fill(text.textCoverage.begin(), text.textCoverage.end(), 0);
        return;
    }
    if (extent.empty()) return;
    const size_t screenWidth = size_t(engine.screen.screenWidth);
    // Right and bottom are exclusive: top 10 and bottom 13 clear rows 10, 11 and 12. The extent
    // must lie within the screen, as nothing clips it here.
    for (int y = extent.top; y < extent.bottom; ++y) {
        std::fill_n(text.textColourLayer.row(y) + extent.left * kBytesPerPixel,
                    extent.width() * kBytesPerPixel, 0);
        std::fill_n(&text.textCoverage[y * screenWidth + size_t(extent.left)], extent.width(), 0);
    }
}

// fontFace is not touched: it takes up the default face in resetTextWindow, which therefore has to
// run after this.
void resetTextDefinitions(Engine& engine) {
    TextState& text = engine.text;
    WaitState& waits = engine.waits;
    text.linkColour = kDefaultLinkColour;
    std::copy(std::begin(kSpeedTable), std::end(kSpeedTable), text.speedTable.begin());
    text.defaultFontFace = kDefaultFontFace;
    text.clickStrChars.clear();
    text.clickStrLines = 0;
    text.textGosubLabel.clear();
    text.textGosubOn = false;
    waits.clickSound.clear();
    waits.pageSound.clear();
    waits.autoModeTime = kDefaultAutoModeTime;
    waits.autoModeAllowed = false;
}

void resetTextWindow(Engine& engine) {
    TextState& text = engine.text;
    WaitState& waits = engine.waits;
    text.window = TextWindow{};
    // A fresh TextWindow has an empty rectangle, so it is stretched over the whole screen here.
    text.window.x2 = engine.screen.screenWidth;
    text.window.y2 = engine.screen.screenHeight;
    text.column = text.row = text.offsetX = 0;
    text.fontFace =
        engine.shell.menuFontName.empty() ? text.defaultFontFace : engine.shell.menuFontName;
    text.textShown = text.windowLayerOn = false;
    text.eraseWindowOnEffect = text.textModeOn = true;
    text.textGosubPending = text.textGosubAtLineEnd = false;
    text.textGosubKind = TextGosubKind::ClickWait;
    // The count alone empties the table; startLink overwrites the old entries.
    text.textLinkCount = 0;
    waits.clickWaitKind = ClickWaitKind::None;
    waits.autoClickTime = 0;
    clearTextLayers(engine);
    sceneChanged(engine);
}

namespace {

// The text's cells with their shadows, as an exclusive rectangle.
Rect withShadow(const Rect& typed) {
    return Rect{typed.left, typed.top, typed.right + kShadowMargin, typed.bottom + kShadowMargin};
}

}  // namespace

// While nothing but text changed since the last page, sceneBuffer still
// holds the composed, shaded window: only the text is taken off.
void clearTextWindow(Engine& engine) {
    TextState& text = engine.text;
    text.column = text.row = text.offsetX = 0;
    // Read before clearTextLayers empties it, or there would be no record of where text has to be
    // erased.
    const Rect typed = text.textLayerExtent;
    clearTextLayers(engine);
    if (!engine.shell.menuFontName.empty()) text.fontFace = engine.shell.menuFontName;
    if (!text.textShown) return;
    const Rect rect = clippedWindowRect(engine);
    if (text.windowBackgroundGeneration == engine.screen.sceneGeneration) {
        // Both rectangles are widened before they are cut, so the shadow of a glyph at the
        // window's edge is erased too.
        if (!typed.empty())
            eraseTextFromWindow(engine, intersect(withShadow(typed), withShadow(rect)));
        text.windowLayerOn = true;
        return;
    }
    // The order matters: the scene, then the background over it, then the effect that brings the
    // result to the window.
    text.windowLayerOn = false;
    composeScene(engine, widenedForShadow(rect));
    drawWindowBackground(engine, rect);
    runEffect(engine, kEffectInstant, widenedForShadow(rect));
    text.textShown = text.windowLayerOn = true;
    // Recorded after the drawing, so the next clear takes the short way only if the generation has
    // not moved since.
    text.windowBackgroundGeneration = engine.screen.sceneGeneration;
}

void clearTextPage(Engine& engine) {
    clearTextWindow(engine);
    historyPageMark(engine.text.history);
}

void backUpTextLayers(Engine& engine) {
    TextLayerBackup& backup = engine.menu.textLayerBackup;
    backup.colourLayer = engine.text.textColourLayer;
    backup.coverage = engine.text.textCoverage;
    backup.extent = engine.text.textLayerExtent;
}

// Copies rather than moves, so the backup stays whole. Write position, links and history are not
// part of it.
void restoreTextLayers(Engine& engine) {
    const TextLayerBackup& backup = engine.menu.textLayerBackup;
    engine.text.textColourLayer = backup.colourLayer;
    engine.text.textCoverage = backup.coverage;
    engine.text.textLayerExtent = backup.extent;
    sceneChanged(engine);
}

}  // namespace velkan
