#pragma once

namespace velkan {

struct Engine;

// Buttons and their cursor pictures.
void loadButtonCursors(Engine& engine);

}  // namespace velkan
