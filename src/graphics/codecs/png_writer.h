#pragma once
#include <string>

#include "base/picture.h"

namespace velkan {

// Writes a 24-bit picture as an RGB PNG; false when it cannot.
bool writePng(const DibImage& image, const std::string& path);

}  // namespace velkan
