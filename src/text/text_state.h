#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/picture.h"
#include "base/rect.h"
#include "graphics/graphics_constants.h"
#include "text/text_constants.h"

namespace velkan {

// Defined where the core's Shift-JIS literals are compiled.
extern const char kDefaultFontFace[];

// The window's geometry, font, pace and colour: what `setwindow` sets and a
// reset restores.
struct TextWindow {
    int32_t textX = kDefaultTextX;  // top-left pixel of cell (0, 0)
    int32_t textY = kDefaultTextY;
    int32_t columns = kDefaultColumns;
    int32_t rows = kDefaultRows;
    int32_t fontWidth = kDefaultFontSize;
    int32_t fontHeight = kDefaultFontSize;
    int32_t pitchX = kDefaultFontSize;
    int32_t pitchY = kDefaultFontSize + kDefaultLineSpacing;
    int32_t textSpeed = kDefaultTextSpeed;
    bool bold = true;
    bool shadow = true;
    int32_t windowColour = kDefaultWindowColour;
    std::string windowImage;
    Picture windowPicture;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // windowRect
    int32_t textColour = kWhiteColour;
};

// The wait a text subroutine was called for.
enum class TextGosubKind { ClickWait = 0, PageWait = 1 };

struct TextLink {
    int32_t number = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t endX = 0;
    std::string text;  // as typed, for the focus to read aloud
};

struct TextHistory {
    std::array<char, kHistorySize + 1> bytes{};
    int historyPos = 0;
    bool historyAtPageMark = false;
    bool historyOn = true;
};

// What the script sets and sees of the text: the window, the write position,
// links and history, and the text layers drawn from them. Waits and glyph
// caches are kept apart (WaitState, GlyphCaches).
struct TextState {
    TextWindow window;
    int column = 0;  // write position in the text window, in cells
    int row = 0;
    // Half-width characters advance by their own widths and blanks are kept:
    // "proportional" in "config.txt", or --proportional. Never reset.
    bool proportional = false;
    // Pixels the write position lies right of `column`'s cell: how far the
    // half-width characters of a proportional line have moved it.
    int offsetX = 0;
    int32_t linkColour = kDefaultLinkColour;
    std::array<int32_t, 3> speedTable{kSpeedTable[0], kSpeedTable[1], kSpeedTable[2]};
    std::string defaultFontFace = kDefaultFontFace;  // `defaultfont`
    std::string fontFace = kDefaultFontFace;         // the face the glyphs use
    bool textShown = false;
    bool windowLayerOn = false;
    bool eraseWindowOnEffect = true;
    bool textModeOn = true;
    std::string clickStrChars;
    int32_t clickStrLines = 0;
    std::string textGosubLabel;
    bool textGosubOn = false;  // a `textgosub` routine is defined
    bool textGosubPending = false;
    TextGosubKind textGosubKind = TextGosubKind::ClickWait;
    bool textGosubAtLineEnd = false;
    int32_t pieceCharCount = 0;

    // Every glyph also lands here, so composition can lay the text over any scene.
    Picture textColourLayer;
    std::vector<uint8_t> textCoverage;  // one byte per screen pixel, top-down rows
    Rect textLayerExtent;               // outside it both text layers are empty
    // The sceneGeneration at which the last page clear left sceneBuffer
    // holding the window's background.
    uint64_t windowBackgroundGeneration = 0;

    std::array<TextLink, kMaxTextLinks> textLinks{};
    int textLinkCount = 0;
    TextHistory history;
};

}  // namespace velkan
