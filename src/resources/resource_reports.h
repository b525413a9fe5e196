#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// The errors of a resource that is nowhere to be found; both end the run.

// What every caller shows for a name found neither loose nor in an archive.
[[noreturn]] void reportResourceNotFound(Engine& engine, std::string_view name);
// What the picture loader shows for a picture missing from the archive set.
[[noreturn]] void reportMissingArchiveMember(Engine& engine, std::string_view name);

}  // namespace velkan
