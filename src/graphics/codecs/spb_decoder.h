#pragma once
#include <cstdint>
#include <span>

#include "base/picture.h"

namespace velkan {

// An SPB stream (a loose ".spb" file or an archive member of kind 1) as a
// 24-bit picture. A stream that ends before its last pixel is false, no image.
bool decodeSpb(DibImage& image, std::span<const uint8_t> stream);

}  // namespace velkan
