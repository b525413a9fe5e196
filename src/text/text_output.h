#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// Types one expanded piece of story text into the text window.
void outputText(Engine& engine, std::string_view piece);

}  // namespace velkan
