#pragma once

namespace velkan {

struct Engine;

// Remembers the state just before the first element that writes on an empty
// page, for the next save.
void recordSavePoint(Engine& engine);

}  // namespace velkan
