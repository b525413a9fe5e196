#pragma once
#include <string>

#include "graphics/picture.h"

namespace velkan {

struct ButtonState {
    std::string buttonPictureName;  // what `btndef` loaded; saved with the game
    Picture buttonPicture;  // the highlighted looks of picture buttons; `blt` copies from it
};

}  // namespace velkan
