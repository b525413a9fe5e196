#pragma once
#include <cstddef>
#include <cstdint>

#include "base/picture.h"
#include "platform/host.h"

namespace velkan {

// A window system draws 32-bit pixels fastest: each pixel of the window
// image is the surface's blue, green and red bytes followed by 255, rows
// top-down (Qt's RGB32).
inline constexpr int kWindowImageBytesPerPixel = 4;

// Turns `area` of a 24-bit window surface, cut to the surface, into the same
// pixels of a surface-sized window image whose rows are `rowBytes` apart.
// Other surfaces leave the image as it is.
void copyToWindowImage(const Picture& surface, const Rect& area, uint8_t* image, size_t rowBytes);

// Draws `area`, cut to the surface, with `drawBand` in bands of rows and
// turns each into the window image as copyToWindowImage does, while the
// band's rows are still in the cache.
void drawIntoWindowImage(const Picture& surface, const Rect& area, uint8_t* image, size_t rowBytes,
                         const Host::BandDrawer& drawBand);

}  // namespace velkan
