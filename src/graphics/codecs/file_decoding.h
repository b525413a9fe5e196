#pragma once
#include <string>

#include "base/picture.h"

namespace velkan {

// Runs the decoder on the file at `path`; a missing file is false, no image.
bool decodeFileAt(DibImage& image, const std::string& path, PictureDecoder decode);

}  // namespace velkan
