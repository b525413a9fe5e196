#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/picture.h"

namespace velkan {

// An uncompressed BMP of 1, 4, 8 or 24 bits, taken as its headers describe it.
// Anything else, or a file too short for what its header claims, is false
// with no image.
bool loadBmpMemory(DibImage& image, std::span<const uint8_t> bytes);
// The file at a path already found in the game directory.
bool loadBmpFile(DibImage& image, const std::string& path);
// The same reading rules for a picture handed over as two blocks: a 40-byte
// info header followed by its palette, and the pixel rows.
bool loadDibBlocks(DibImage& image, std::span<const uint8_t> info, std::span<const uint8_t> pixels);

}  // namespace velkan
