#pragma once
#include <string>

namespace velkan {

// printf-style formatting of messages ("%s", "%d") into a string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace velkan
