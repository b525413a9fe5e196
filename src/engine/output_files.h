#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace velkan {

struct ScriptEngine;

// Writes a file named by the script. Whatever the name holds, the file stays
// in the game directory: a name that would lead out of it as text is a
// reported error, one that leads out through a link writes nothing. False
// when nothing was written.
bool writeOutputFile(ScriptEngine& engine, std::string_view name, std::span<const uint8_t> bytes);

}  // namespace velkan
