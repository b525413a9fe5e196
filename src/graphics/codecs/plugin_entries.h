#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture.h"

namespace velkan {

struct Engine;

// `spi` "dll|ext": registers an image decoder plug-in for an extension.
void commandSpi(Engine& engine);

// The library of the first entry whose extension equals `extension` (lower
// case, without its dot), or none.
std::optional<std::string> pluginForExtension(const std::vector<std::string>& entries,
                                              std::string_view extension);

// The picture file at `path` (on disk) decoded by the plug-in library
// `library` through its "GetPicture" entry point. False, no image, when the
// library or its entry point is missing, the plug-in fails, or what it hands
// back is no picture this program reads.
bool loadWithPlugin(Engine& engine, DibImage& image, const std::string& path,
                    std::string_view library);

}  // namespace velkan
