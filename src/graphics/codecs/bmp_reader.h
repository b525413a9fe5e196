#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "base/picture.h"

namespace velkan {

// A BMP of any header version, 1, 4, 8, 16, 24 or 32 bits, rows stored
// either way up, uncompressed, with bit-field masks or run-length coded
// (RLE8, RLE4). Palette files become 8-bit pictures with the same indices,
// the others 24-bit ones. Anything else, or a file too short for what its
// header claims, is false with no image.
bool loadBmpMemory(DibImage& image, std::span<const uint8_t> bytes);
// The file at a path already found in the game directory.
bool loadBmpFile(DibImage& image, const std::string& path);
// The same reading rules for a picture handed over as two blocks: an info
// header followed by its palette, and the pixel rows.
bool loadDibBlocks(DibImage& image, std::span<const uint8_t> info, std::span<const uint8_t> pixels);

}  // namespace velkan
