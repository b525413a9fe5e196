#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/picture.h"
#include "graphics/rect.h"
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
    int32_t textColour = kWhite;
};

struct TextLink {
    int32_t number = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t endX = 0;
};

struct TextHistory {
    std::array<char, kHistorySize + 1> bytes{};
    int historyPos = 0;
    bool historyAtPageMark = false;
    bool historyOn = true;
};

struct ClickCursor {
    std::string cursorImage;
    bool cursorRelative = true;
    int32_t cursorOffsetX = 0;
    int32_t cursorOffsetY = 0;
};

// A cell filtered once. `spread` repeats each coverage for the channels of
// its pixel, row after row, behind one blank pixel and followed by blank
// bytes, so a row blends in whole vectors.
struct FilteredCell {
    std::vector<uint8_t> coverage;  // fontWidth x fontHeight, top row first
    std::vector<uint8_t> spread;
    int32_t inkColour = 0;       // the colour `inked` was made for
    std::vector<uint8_t> inked;  // the cell's bytes of textColourLayer, as `spread` lies
};

// Cells filtered once, for one face: the same cell always filters to the
// same coverage, so keeping it changes no pixel.
struct CoverageCache {
    std::string face;
    std::unordered_map<uint64_t, FilteredCell> cells;
    size_t bytes = 0;  // the cells' rows, each with its inked copy
};

struct TextState {
    TextWindow window;
    int column = 0;  // write position in the text window, in cells
    int row = 0;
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
    int32_t textGosubKind = 0;  // 0 click wait, 1 page wait
    bool textGosubAtLineEnd = false;
    int32_t pieceCharCount = 0;

    // Every glyph also lands here, so composition can lay the text over any scene.
    Picture textColourLayer;
    std::vector<uint8_t> textCoverage;  // one byte per screen pixel, top-down rows
    Rect textLayerExtent;               // outside it both text layers are empty
    Picture glyphPicture;
    CoverageCache coverageCache;
    std::vector<uint8_t> glyphRowBytes;  // a cell row at the screen's right edge, blended apart

    std::array<TextLink, kMaxTextLinks> textLinks{};
    int textLinkCount = 0;
    TextHistory history;

    // Waits.
    int clickWaitKind = kNoCursor;
    std::array<ClickCursor, 2> cursors;
    std::array<Picture, 2> cursorPictures;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    Picture cursorBackground;
    std::string clickSound;
    std::string pageSound;
    int32_t autoClickTime = 0;
    int32_t autoModeTime = kDefaultAutoModeTime;
    bool autoModeAllowed = false;  // `automode` / `mode_ext`: the menu keeps auto mode
    uint32_t timerBase = 0;
};

}  // namespace velkan
