#pragma once
#include <optional>

#include "graphics/picture.h"

namespace velkan {

struct Engine;

// A clip rectangle with inclusive right and bottom.
struct ClipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Draws the source's current cell with its top-left corner at (x, y) of the
// 24-bit destination, honouring the source's transMode and alphaLevel. Only
// pixels inside the clip (the whole destination when none), the screen and
// the destination are touched. Sources of other depths than 8 and 24 bits,
// and pictures without an image, draw nothing.
void drawPicture(const Engine& engine, const Picture& source, DibImage& destination,
                 std::optional<ClipRect> clip, int x, int y);

}  // namespace velkan
