#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "base/picture.h"

namespace velkan {

// A JPEG decoded with the library's default settings straight into the
// picture: 24-bit for colour, 8-bit with a grey palette for greyscale. What
// the library refuses is false, no image.
bool loadJpegMemory(DibImage& image, std::span<const uint8_t> bytes);
// The file at a path already found in the game directory.
bool loadJpegFile(DibImage& image, const std::string& path);

}  // namespace velkan
