#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "resources/resource_file.h"

namespace velkan {

struct Engine;

// Makes this run's private directory for temporary copies, once the ones
// that killed runs left in the system's temporary directory are gone.
void createTempDir(Engine& engine);
// Removes from `base` the temporary directories of this user's runs whose
// process is gone; those of live runs stay.
void sweepStaleTempDirs(const std::filesystem::path& base);
// Removes it with whatever is still in it.
void removeTempDir(Engine& engine);

// Every temporary copy lives alone in a fresh directory of tempDir. Its name
// there is the member's base name, so callers still see the extension they
// asked for, but no name can reach outside tempDir or overwrite another
// copy or any other file the program keeps there.

// The file name a copy of `baseName` (Shift-JIS) gets: the same text in
// UTF-8. None for a name that cannot name a file.
std::optional<std::string> copyFileName(std::string_view baseName);

// A new empty directory for one copy, ending in '/'; none without tempDir.
std::optional<std::string> makeCopyDirectory(Engine& engine);
void removeCopyDirectory(const std::string& directory);

// The bytes written to a new copy named after `baseName`; none when the copy
// cannot be made, in which case nothing is left behind.
std::optional<ResourceFile> writeTemporaryCopy(Engine& engine, std::string_view baseName,
                                               std::span<const uint8_t> bytes);

}  // namespace velkan
