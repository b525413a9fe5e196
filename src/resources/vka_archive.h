#pragma once
#include <optional>
#include <string_view>

#include "resources/archive_member.h"

namespace velkan {

struct Engine;

// The member `name` of the archive set "arc.vka", "arc1.vka" ... "arc9.vka":
// the first archive and the first entry whose name is the name's lookup
// form. The search ends at the first archive file that is missing, cannot
// be read, or has an index that ends early. Reports nothing.
std::optional<ArchiveMember> findArchiveMember(Engine& engine, std::string_view name);

}  // namespace velkan
