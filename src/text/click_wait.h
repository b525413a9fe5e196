#pragma once

namespace velkan {

struct Engine;

// The click-wait cursors.
void loadClickWaitCursors(Engine& engine);

}  // namespace velkan
