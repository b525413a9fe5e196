#pragma once

namespace velkan {

struct Engine;

// Waits on the button table: the number of the button clicked, 0 for a click
// beside every button or when automatic mode, autoclick or skip mode ended
// the wait (only `textMode` waits look at them), kButtonRightClicked after a
// right click, kButtonTimedOut when buttonTimeout ran out. `textMode` keeps
// the text window on the screen; `choiceMode` also keeps the choice texts
// drawn on it after the wait.
int buttonWait(Engine& engine, bool textMode, bool choiceMode);

// Waits on the story text's links: the number of the link clicked, 0 for a
// click beside them, kButtonRightClicked after a right click.
int linkWait(Engine& engine);

}  // namespace velkan
