#pragma once
#include <optional>
#include <string_view>

namespace velkan {

// What a killed process leaves behind (temporary files, temporary
// directories) carries its process id, so that a later run can tell the
// leftovers of the dead from the files of the living.

// Whether no process has this id any more. One of another user, or one that
// cannot be asked about, counts as alive.
bool processIsGone(long pid);

// The process id that `text` begins with, when digits and a '-' follow.
std::optional<long> leadingProcessId(std::string_view text);

}  // namespace velkan
