#pragma once
#include <optional>
#include <string>

#include "resources/resource_file.h"

namespace velkan {

struct Engine;

// The member `workingName` taken from `archivePath` by the archive plug-in
// library `pluginPath`, as a temporary copy named after the request's base
// name. None when the library or an entry point is missing or the plug-in
// does not deliver the member.
std::optional<ResourceFile> extractWithArchivePlugin(Engine& engine, const std::string& archivePath,
                                                     const std::string& pluginPath,
                                                     const std::string& workingName);

}  // namespace velkan
