#pragma once
#include <cstdint>

#include "graphics/picture.h"

namespace velkan {

// One step of a picture's cell animation at time `now` (ms). True when the
// shown cell changed and its area needs drawing again.
bool advanceCell(Picture& picture, uint32_t now);

}  // namespace velkan
