#pragma once
#include <cstdint>
#include <string>

#include "text/text_constants.h"

namespace velkan {

// How the lookback shows earlier pages: their colour and the sound of a
// page turn. Its marks are the buttons' lookbackButtons.
struct LookbackState {
    int32_t lookbackColour = kDefaultLookbackColour;
    std::string lookbackSound;
};

}  // namespace velkan
