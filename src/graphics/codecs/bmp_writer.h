#pragma once
#include <cstdint>
#include <vector>

#include "base/picture.h"

namespace velkan {

// The picture as an uncompressed BMP file, rows bottom-up as they are held; a
// paletted picture takes its palette along.
std::vector<uint8_t> bmpFileBytes(const DibImage& image);

}  // namespace velkan
