#pragma once

namespace velkan {

struct Engine;

// The menu's settings items for font, display style and text speed (the
// window procedure handles WAVE and CD-DA). Full screen and the check marks
// are the host's and not built yet.
void runMenuCommand(Engine& engine, int identifier);

}  // namespace velkan
