#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// Types one expanded piece of story text into the text window. A textgosub
// jump or the system menu during one of its waits ends it early.
void outputText(Engine& engine, std::string_view piece);

// The write position goes to the start of the next line; running past the
// last line is fatal.
void newLine(Engine& engine);

}  // namespace velkan
