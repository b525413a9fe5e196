#pragma once
#include <string>
#include <string_view>

#include "base/picture.h"

namespace velkan {

struct Engine;

// The picture file at `path` (on disk) decoded by the plug-in library
// `library` through its "GetPicture" entry point. False, no image, when the
// library or its entry point is missing, the plug-in fails, or what it hands
// back is no picture this program reads.
bool loadWithPlugin(Engine& engine, DibImage& image, const std::string& path,
                    std::string_view library);

}  // namespace velkan
