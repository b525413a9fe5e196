#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// Runs the command `name` (lower case, as read); a name that is no command
// in the phase the script runs in is fatal.
void dispatchCommand(Engine& engine, std::string_view name);

// The error of a line that is no command; also for a command whose word
// argument names nothing it knows.
[[noreturn]] void reportIllegalCommand(Engine& engine, std::string_view name);

}  // namespace velkan
