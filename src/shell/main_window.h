#pragma once

namespace velkan {

struct Engine;

// Creates the main window hidden, with its menu bar and version lines, in a
// window, not full screen; it is shown after the definition block.
void createMainWindow(Engine& engine);

}  // namespace velkan
