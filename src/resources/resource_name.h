#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// Bytes 0x41-0x5A lowered one by one, Shift-JIS trail bytes included.
std::string lowerAsciiLetters(std::string_view name);
// Every slash turned into a backslash; letter case kept.
std::string withBackslashes(std::string_view name);
// The lookup form of a resource name, the form archive indexes store.
std::string normaliseResourceName(std::string_view name);

// The part after the last backslash or slash that is not the second byte of
// a double-byte character; the whole name when there is none.
std::string_view baseName(std::string_view name);
// The parts between those separators, empty ones included.
std::vector<std::string_view> pathComponents(std::string_view name);

}  // namespace velkan
