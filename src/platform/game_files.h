#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// Loose files of the game directory (the current directory), named as the
// script names them: '\' separates directories, letter case does not matter,
// and a Shift-JIS name also finds a file whose name is the same text in UTF-8.

// The path of the existing file the name refers to, or none.
std::optional<std::string> findGameFile(std::string_view name);
bool gameFileExists(std::string_view name);
std::optional<std::vector<uint8_t>> readGameFile(std::string_view name);
// Whether the name leads to a place inside the game directory: not from the
// root, and no ".." climbing above where it starts.
bool staysInGameDir(std::string_view name);
// Where a file the core creates goes: an existing file of that name is
// replaced, otherwise the name keeps the case it was given.
std::string gameFilePathForWriting(std::string_view name);

}  // namespace velkan
