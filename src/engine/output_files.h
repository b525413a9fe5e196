#pragma once
#include <string>
#include <string_view>

namespace velkan {

struct ScriptEngine;

// The path a file named by the script is written to. Whatever the name
// holds, the file stays in the game directory: a name that would lead out
// of it is a reported error.
std::string outputFilePath(ScriptEngine& engine, std::string_view name);

}  // namespace velkan
