/*
 * Draws menu text over a shaded picture of the scene. shadeMenuScreen leaves that picture in the
 * scene buffer, and drawMenuText copies each cell's background from there to the front buffer
 * before drawing the glyph, so a line can be redrawn in another colour without traces of the old
 * one. The glyphs are drawn with the text window's font settings, which MenuFont replaces for the
 * length of one text.
 */
#include "text/menu_text.h"

#include "engine/engine.h"
#include "graphics/effects/effects.h"
#include "graphics/scene/composition.h"
#include "text/glyph_cell.h"
#include "text/text_window_layer.h"

namespace velkan {
namespace {

// The glyph renderer draws with the window's font: the menu's settings
// stand in for it while a menu text is drawn.
class MenuFont {
public:
    explicit MenuFont(Engine& engine)
        : window_(engine.text.window),
          fontWidth_(window_.fontWidth),
          fontHeight_(window_.fontHeight),
          bold_(window_.bold),
          shadow_(window_.shadow) {
        const MenuLook& look = engine.menu.look;
        window_.fontWidth = look.menuFontWidth;
        window_.fontHeight = look.menuFontHeight;
        window_.bold = look.menuBold;
        window_.shadow = look.menuShadow;
    }
    // Runs on each way out of drawMenuText, its early return included, so the text window gets its
    // own font back.
    ~MenuFont() {
        window_.fontWidth = fontWidth_;
        window_.fontHeight = fontHeight_;
        window_.bold = bold_;
        window_.shadow = shadow_;
    }
    MenuFont(const MenuFont&) = delete;
    MenuFont& operator=(const MenuFont&) = delete;

private:
    TextWindow& window_;
    int32_t fontWidth_, fontHeight_;
    bool bold_, shadow_;
};

bool onScreen(const Engine& engine, int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && x + width <= engine.screen.screenWidth &&
           y + height <= engine.screen.screenHeight;
}

}  // namespace

void shadeMenuScreen(Engine& engine) {
    TextState& text = engine.text;
    ScreenState& screen = engine.screen;
    text.windowLayerOn = false;
    composeScene(engine);
    shadeRect(engine, screen.sceneBuffer, Rect{0, 0, screen.screenWidth, screen.screenHeight},
              engine.menu.look.menuColour);
    runEffect(engine, kEffectInstant,
              DirtyRect{0, 0, screen.screenWidth - 1, screen.screenHeight - 1});
    // The layer is off only while the shaded picture is composed and shown.
    text.windowLayerOn = true;
    engine.menu.menuBackgroundDrawn = true;
}

void drawMenuText(Engine& engine, std::string_view text, int x, int y, int32_t colour) {
    if (!engine.menu.menuBackgroundDrawn) shadeMenuScreen(engine);
    const MenuLook& look = engine.menu.look;
    ScreenState& screen = engine.screen;
    MenuFont font(engine);
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        // A blank is skipped without moving x, and only where a cell would begin; the second byte
        // of a pair is taken as it is.
        if (text[i] == ' ' || text[i] == '\t') continue;
        const char first = text[i];
        const char second = i + 1 < text.size() ? text[++i] : '\0';
        const Rect cell = cutToScreen(
            engine, Rect{x, y, x + look.menuFontWidth + 1, y + look.menuFontHeight + 1});
        if (!cell.empty()) copyArea(screen.sceneBuffer, screen.frontBuffer, cell);
        // A glyph that would cross the screen's edge is left out whole, while the part of its cell
        // on the screen still gets its background back.
        if (onScreen(engine, x, y, look.menuFontWidth, look.menuFontHeight)) {
            drawGlyphCell(engine, x, y, first, second, colour);
        }
        showOnWindow(engine, cell);
        // An odd last byte, or a zero byte in second place, ends the text.
        if (second == '\0') return;
        x += look.menuPitchX;
    }
}

// One pitch covers two bytes, so a quarter of bytes times pitch is half the line's width: 10 bytes
// at a pitch of 24 give 60, which puts the left edge at 260 on a screen 640 wide.
int centredMenuLeft(const Engine& engine, size_t bytes) {
    return engine.screen.screenWidth / 2 -
           int((uint32_t(bytes) * uint32_t(engine.menu.look.menuPitchX)) >> 2);
}

}  // namespace velkan
