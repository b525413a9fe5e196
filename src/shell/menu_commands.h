#pragma once

namespace velkan {

struct Engine;

// The menu's settings items: font, display style, text speed, WAVE and
// CD-DA playback. Full screen and the check marks are the host's and not
// built yet.
void runMenuCommand(Engine& engine, int identifier);

}  // namespace velkan
