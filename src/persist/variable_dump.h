#pragma once
#include <string>

namespace velkan {

struct Variables;

// The variables as JSON for authors' tools: only non-zero numbers and
// non-empty strings, the strings in UTF-8.
std::string variablesAsJson(const Variables& vars);

}  // namespace velkan
