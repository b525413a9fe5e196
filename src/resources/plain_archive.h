#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "resources/resource_file.h"

namespace velkan {

struct Engine;

// The member `name` of the plain archive `archivePath` (a game file name),
// copied into tempDir under the base name of the name's lookup form. None
// when the archive cannot be read or does not hold it; a member whose bytes
// lie outside the archive ends the run with an error.
std::optional<ResourceFile> extractPlainArchiveMember(Engine& engine,
                                                      const std::string& archivePath,
                                                      std::string_view name);

}  // namespace velkan
