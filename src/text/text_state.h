#pragma once
#include <string>
#include <vector>

namespace velkan {

// Defined where the core's Shift-JIS literals are compiled.
extern const char kDefaultFontFace[];

struct TextState {
    int column = 0;  // write position in the text window, in cells
    int row = 0;
    bool textGosubOn = false;  // a `textgosub` routine is defined
    std::string defaultFontFace = kDefaultFontFace;  // `defaultfont`
    std::string fontFace = kDefaultFontFace;         // the face the glyphs use
    bool autoModeAllowed = false;  // `automode` / `mode_ext`: the menu keeps auto mode
    // Story text handed to the text window, piece by piece, in order.
    std::vector<std::string> outputPieces;
};

}  // namespace velkan
