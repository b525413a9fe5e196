#pragma once

namespace velkan {

struct Engine;

// The background and the three standing pictures.
void clearScene(Engine& engine);

}  // namespace velkan
