#pragma once

namespace velkan {

struct Engine;

// Everything that plays stops at once, without a fade, and nothing loops.
void stopAllPlayback(Engine& engine);

}  // namespace velkan
