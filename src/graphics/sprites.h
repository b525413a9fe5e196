#pragma once

namespace velkan {

struct Engine;

// The 256 sprites.
void clearSprites(Engine& engine);

}  // namespace velkan
