#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/picture.h"
#include "text/text_constants.h"

namespace velkan {

// How the lookback shows earlier pages: their colour, the sound of a page
// turn, and the marks at the window's right edge.
struct LookbackState {
    int32_t lookbackColour = kDefaultLookbackColour;
    std::string lookbackSound;
    std::array<Picture, kLookbackMarkCount> lookbackButtons;
};

}  // namespace velkan
