#pragma once

namespace velkan {

struct CheckContext;

// Walks the loaded script from its start to its end, element by element as
// the execution loop would meet them, recording the faults in the context.
void walkScript(CheckContext& context);

}  // namespace velkan
