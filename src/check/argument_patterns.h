#pragma once
#include <optional>
#include <string_view>

namespace velkan {

// The shape of a command's arguments, or none for a name that is no command.
std::optional<std::string_view> argumentPattern(std::string_view command);

}  // namespace velkan
