/*
 * Sets a picture's size and depth together with matching zeroed rows.
 */
#include "graphics/picture.h"

namespace velkan {

void createImage(Picture& picture, int width, int height, int bitCount) {
    picture.width = width;
    picture.height = height;
    picture.bitCount = bitCount;
    // Old pixels are dropped too; 3 pixels at 24 bits take 12 bytes a row, not 9.
    picture.bits.assign(size_t(Picture::strideFor(width, bitCount)) * height, 0);
}

}  // namespace velkan
