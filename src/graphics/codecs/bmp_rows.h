#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/picture.h"
#include "graphics/codecs/bmp_layout.h"

namespace velkan {

// Bytes the uncompressed rows of the layout take in the file.
size_t storedRowsSize(const BmpLayout& layout);

// Fills a picture made for the layout (its size, pictureBitsFor its depth)
// from that many bytes of uncompressed rows.
void readBmpRows(DibImage& image, const BmpLayout& layout, std::span<const uint8_t> rows);

}  // namespace velkan
