#pragma once
#include <cstdint>
#include <string_view>

#include "check/syntax_reader.h"

namespace velkan {

struct CheckContext;

// Each reports a fault at `offset` when what the argument names is missing;
// an argument whose value only a run knows is let through.

void checkLabel(CheckContext& context, int32_t offset, const KnownText& label);
// A file found loose or in the archives known at this point of the script.
void checkResource(CheckContext& context, int32_t offset, const KnownText& name);
// A picture name: its tags are read as the picture loader reads them, then
// the picture file and mask file are looked for.
void checkPicture(CheckContext& context, int32_t offset, const KnownText& name);

}  // namespace velkan
