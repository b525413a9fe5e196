#pragma once

namespace velkan {

struct Engine;

// The custom mouse cursor set by `mousecursor`.
void forgetCustomCursor(Engine& engine);

}  // namespace velkan
