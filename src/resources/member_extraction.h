#pragma once
#include <optional>
#include <string_view>

#include "resources/archive_member.h"
#include "resources/resource_file.h"

namespace velkan {

struct Engine;

// A temporary copy, named after `baseName`, of what the member holds. An SPB
// picture or a broken member ends the run with an error that shows
// `requestName`. None when the copy cannot be made.
std::optional<ResourceFile> extractArchiveMember(Engine& engine, const ArchiveMember& member,
                                                 std::string_view baseName,
                                                 std::string_view requestName);

}  // namespace velkan
