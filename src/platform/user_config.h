#pragma once
#include <string>
#include <string_view>

namespace velkan {

// A file of the player's own settings: $XDG_CONFIG_HOME/velkan/NAME, or
// ~/.config/velkan/NAME when that is unset.
std::string userConfigFile(std::string_view name);

}  // namespace velkan
