#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// Runs the command `name` (lower case, as read); a name that is no command
// in this phase is fatal.
void dispatchCommand(Engine& engine, std::string_view name, bool definitionPhase);

}  // namespace velkan
