#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velkan {

struct ScriptEngine;
struct ScriptStore;

struct ScriptPlace {
    int file = 0;
    int line = 1;
};

// The numbered file whose text holds the offset, and the line in it.
// Single-file sources are file 0.
ScriptPlace placeInScript(const ScriptStore& script, int32_t offset);

// The name of the script file a place lies in, as authors write it.
std::string scriptFileName(const ScriptStore& script, const ScriptPlace& place);

// Shows the error with the place in the script, stops what plays and ends
// the run by throwing FatalScriptError. Title and message are Shift-JIS.
[[noreturn]] void reportError(ScriptEngine& engine, std::string_view title,
                              std::string_view message);

// The message box text: the message, the file and line of scriptCursor, and
// the last three lines up to the cursor, each led by '|' or '>' (current).
std::string buildErrorText(const ScriptStore& script, std::string_view message);

}  // namespace velkan
