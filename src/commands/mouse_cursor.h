#pragma once

namespace velkan {

struct Engine;

// The custom mouse cursor set by `mousecursor`.
// Not built yet: does nothing.
void forgetCustomCursor(Engine& engine);

}  // namespace velkan
