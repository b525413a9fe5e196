#pragma once
#include <cstdint>
#include <vector>

#include "base/picture.h"
#include "base/rect.h"

namespace velkan {

// A cell drawn white on black, one level a pixel, rows top-down: every
// channel of the 24-bit picture it goes into is alike, so it is worked once.
struct GrayCell {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> levels;

    // Black, of the size given; the storage is kept from cell to cell.
    void clear(int newWidth, int newHeight);
    uint8_t* row(int y) { return levels.data() + size_t(y) * size_t(width); }
    const uint8_t* row(int y) const { return levels.data() + size_t(y) * size_t(width); }
};

// Sets the pixels of `area` in the 24-bit picture to grey levels, read a row
// of `stride` levels apart.
void paintLevels(Picture& picture, const Rect& area, const uint8_t* levels, int stride);

}  // namespace velkan
