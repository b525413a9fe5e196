#pragma once
#include <string>
#include <string_view>

namespace velkan {

// printf-style formatting of messages ("%s", "%d") into a string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A name as a message shows it: a lone Shift-JIS lead byte at its end
// becomes '?', or it would join the message's next byte into one character.
std::string shownName(std::string_view name);

}  // namespace velkan
