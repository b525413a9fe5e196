#pragma once

namespace velkan {

struct Engine;

// MP3 playback.
// Not built yet: does nothing.
void stopMp3(Engine& engine);

}  // namespace velkan
