#pragma once
#include <cstdint>

#include "base/deadline.h"
#include "base/picture.h"

namespace velkan {

// One step of a picture's cell animation at time `now` (ms). True when the
// shown cell changed and its area needs drawing again.
bool advanceCell(Picture& picture, uint32_t now);

// Adds the moment advanceCell will next change the picture's cell, if it
// ever will.
void addNextCellChange(const Picture& picture, Deadline& deadline);

}  // namespace velkan
