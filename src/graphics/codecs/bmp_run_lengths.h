#pragma once
#include <cstdint>
#include <span>

#include "base/picture.h"

namespace velkan {

// Decodes RLE8 or RLE4 data (by the stored bit count) into the palette
// indices of an 8-bit picture of the file's size, which starts all index 0.
// Pixels the codes place outside the picture are dropped. False when the data
// ends before the last row or the end-of-bitmap code.
bool decodeBmpRunLengths(DibImage& image, int storedBitCount, std::span<const uint8_t> data);

}  // namespace velkan
