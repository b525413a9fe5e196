#pragma once

#include "graphics/picture.h"

namespace velkan {

struct ButtonState {
    Picture buttonPicture;  // the highlighted looks of picture buttons; `blt` copies from it
};

}  // namespace velkan
