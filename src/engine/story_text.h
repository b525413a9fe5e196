#pragma once
#include <cstdint>
#include <string>

namespace velkan {

struct ScriptEngine;

// Reads one piece of story text from scriptCursor with its variables put in:
// up to the line end or, with cutAfterWaits (while `textgosub` is on),
// through an '@' or '\' cut.
std::string expandStoryText(ScriptEngine& engine, bool cutAfterWaits);

// A number as full-width digits, with "－" before a negative one.
std::string fullWidthNumber(int32_t value);

}  // namespace velkan
