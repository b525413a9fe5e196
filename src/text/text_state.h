#pragma once
#include <string>
#include <vector>

namespace velkan {

struct TextState {
    int column = 0;  // write position in the text window, in cells
    int row = 0;
    bool textGosubOn = false;  // a `textgosub` routine is defined
    // Story text handed to the text window, piece by piece, in order.
    std::vector<std::string> outputPieces;
};

}  // namespace velkan
