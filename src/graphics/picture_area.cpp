/*
 * Gives the width one cell covers when drawn, halved when a mask fills its other half, and marks
 * that area dirty with one pixel to spare.
 */
#include "graphics/picture_area.h"

#include "graphics/composition.h"

namespace velkan {

int32_t cellWidthAsDrawn(const Picture& picture) {
    int32_t cellWidth = picture.width / picture.cellCount;
    return picture.transMode == kTransAlphaMask ? cellWidth / 2 : cellWidth;
}

void markPictureDirty(Engine& engine, const Picture& picture, int32_t x, int32_t y) {
    markDirty(engine, x, y, x + cellWidthAsDrawn(picture) + 1, y + picture.height + 1);
}

}  // namespace velkan
