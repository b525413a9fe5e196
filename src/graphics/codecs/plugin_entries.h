#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

struct Engine;

// `spi` "dll|ext": registers an image decoder plug-in for an extension.
void commandSpi(Engine& engine);

// The library of the first entry whose extension equals `extension` (lower
// case, without its dot), or none.
std::optional<std::string> pluginForExtension(const std::vector<std::string>& entries,
                                              std::string_view extension);

}  // namespace velkan
