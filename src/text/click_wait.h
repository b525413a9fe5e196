#pragma once
#include <string_view>

namespace velkan {

struct Engine;
struct Picture;

// The click-wait cursors of a new game: the default pictures and settings.
void loadClickWaitCursors(Engine& engine);
// Cursor n's picture from its pictureName; a missing file leaves it blank.
void loadCursorPicture(Engine& engine, Picture& picture, std::string_view pictureName);

// Waits for the player at a click or page wait (clickWaitKind and the cursor
// position set by the caller) or at `click`: skip mode, automatic mode and
// automatic clicking end it too.
void waitForClick(Engine& engine);

// Pending button releases and typed characters, taken out unhandled: a click
// given before a wait began does not end it.
void discardPendingClicks(Engine& engine);

}  // namespace velkan
