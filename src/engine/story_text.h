#pragma once
#include <cstdint>
#include <string>

namespace velkan {

struct Engine;

// Reads one piece of story text from scriptCursor with its variables put in:
// up to the line end, or through an '@' or '\' cut when `textgosub` is on.
std::string expandStoryText(Engine& engine);

// A number as full-width digits, with "－" before a negative one.
std::string fullWidthNumber(int32_t value);

}  // namespace velkan
