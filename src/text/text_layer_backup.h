#pragma once

namespace velkan {

struct Engine;

// The page's text layers kept aside while the menu draws into them, and put
// back when it closes without a change of game.
void backUpTextLayers(Engine& engine);
void restoreTextLayers(Engine& engine);

}  // namespace velkan
