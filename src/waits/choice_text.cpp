/*
 * Draws a choice text cell by cell, two bytes to a cell, and shows each cell on the window as soon
 * as it is drawn. drawChoiceText picks font and clip by menuMode, turns the place into pixels and
 * walks the text through drawCell. Menu cells take their background from sceneBuffer, so the
 * shaded screen has to be there first: showMenuScreen runs before the first cell unless
 * menuBackgroundDrawn is already set.
 */
#include "waits/choice_text.h"

#include "graphics/effects/effects.h"
#include "graphics/glyphs/glyph_cell.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "program/engine.h"
#include "text/line_breaking.h"

namespace velkan {
namespace {

struct ChoiceFont {
    CellFont cell;
    int32_t pitchX = 0;
    int32_t pitchY = 0;
};

ChoiceFont choiceFont(const Engine& engine) {
    if (engine.menu.menuMode) {
        const MenuLook& look = engine.choices.menuLook;
        return {{look.menuFontWidth, look.menuFontHeight, look.menuBold, look.menuShadow},
                look.menuPitchX,
                look.menuPitchY};
    }
    const TextWindow& window = engine.text.window;
    return {windowFont(window), window.pitchX, window.pitchY};
}

Rect wholeScreen(const Engine& engine) {
    return Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
}

// A cell over what the scene shows beneath it; in the menu the shaded
// screen is already in sceneBuffer.
void drawCell(Engine& engine, const ChoiceFont& font, const Rect& clip, int64_t px, int64_t py,
              char first, char second, int32_t colour) {
    const int width = font.cell.width;
    const int height = font.cell.height;
    // A cell that sticks out by even one pixel is left out whole, but the caller still moves on,
    // so later cells keep their positions. The coordinates stay 64-bit until this test has passed.
    if (px < clip.left || py < clip.top || px + width > clip.right || py + height > clip.bottom) {
        return;
    }
    const int x = int(px);
    const int y = int(py);
    if (!engine.menu.menuMode) composeScene(engine, DirtyRect{x, y, x + width - 1, y + height - 1});
    const Rect area = cutToScreen(engine, Rect{x, y, x + width + 1, y + height + 1});
    copyArea(engine.screen.sceneBuffer, engine.screen.frontBuffer, area);
    drawGlyphCell(engine, font.cell, x, y, first, second, colour);
    showOnWindow(engine, area);
}

}  // namespace

void showMenuScreen(Engine& engine) {
    TextState& text = engine.text;
    engine.choices.menuBackgroundDrawn = true;
    const bool windowLayerWasOn = text.windowLayerOn;
    // Left on, the text window would be composed into the shaded background; the earlier setting
    // comes back once the screen is shown.
    text.windowLayerOn = false;
    composeScene(engine);
    shadeRect(engine, engine.screen.sceneBuffer, wholeScreen(engine),
              engine.choices.menuLook.menuColour);
    runEffect(engine, Effect{kEffectInstant, 0, {}}, std::nullopt);
    text.windowLayerOn = windowLayerWasOn;
}

int drawChoiceText(Engine& engine, std::string_view text, ChoicePlace& place, int32_t colour) {
    const bool menu = engine.menu.menuMode;
    if (menu && !engine.choices.menuBackgroundDrawn) showMenuScreen(engine);
    const ChoiceFont font = choiceFont(engine);
    const TextWindow& window = engine.text.window;
    int64_t px = place.inPixels ? place.x : window.textX + int64_t(place.x) * font.pitchX;
    int64_t py = place.inPixels ? place.y : window.textY + int64_t(place.y) * font.pitchY;
    const Rect clip = menu ? wholeScreen(engine) : clippedWindowRect(engine);
    if (clip.empty()) return 0;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    int cells = 0;
    // The text is read in pairs, so a lone last byte is not drawn.
    for (size_t k = 0; at(k) != 0 && at(k + 1) != 0;) {
        if (at(k) == '\t' || at(k) == ' ') {
            ++k;
            continue;
        }
        drawCell(engine, font, clip, px, py, at(k), at(k + 1), colour);
        k += 2;
        px += font.pitchX;
        if (place.inPixels) continue;
        // Counts over all lines of the text but stops at columns: 25 cells in a window of 20 give
        // 20. Pixel places skip this and return 0.
        if (cells < window.columns) ++cells;
        ++place.x;
        // With 20 columns and nothing pulled, the 20th cell moves the place to column 0 of the
        // next line. A text ending there leaves place.x at 0, so the step after the loop adds no
        // empty line.
        if (!menu && place.x + choicePulledCharacters(text, k) >= window.columns) {
            place.x = 0;
            ++place.y;
            px = window.textX;
            py += font.pitchY;
        }
    }
    // The next text starts on a line of its own.
    if (!place.inPixels && place.x > 0) {
        place.x = 0;
        ++place.y;
    }
    return cells;
}

}  // namespace velkan
