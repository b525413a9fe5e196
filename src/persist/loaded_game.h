#pragma once

namespace velkan {

struct Engine;

// After a saved game was read back: the cursors, the window picture, the
// background, the standing pictures, the sprites and the button picture are
// loaded from their names, the music starts again, and the scene is shown
// at once, on an empty page.
void redisplayLoadedGame(Engine& engine);

}  // namespace velkan
