#pragma once
#include <string>

#include "base/picture.h"

namespace velkan {

// Writes the picture as an uncompressed BMP file, rows bottom-up as they are
// held; a paletted picture takes its palette along. False when it cannot.
bool writeBmpFile(const DibImage& image, const std::string& path);

}  // namespace velkan
