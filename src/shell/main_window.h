#pragma once

namespace velkan {

struct Engine;

// Creates the main window hidden, with its menu bar and version lines, in a
// window, not full screen; it is shown after the definition block.
void createMainWindow(Engine& engine);

// The menu commands 40002 and 40003; each does nothing when the window is
// already in the state it asks for.
void enterFullScreen(Engine& engine);
void leaveFullScreen(Engine& engine);
// In full screen the menu bar shows only while the pointer is near the top.
void followPointerForMenuBar(Engine& engine, int y);

}  // namespace velkan
