#pragma once

namespace velkan {

struct Engine;

// MP3 playback.
void stopMp3(Engine& engine);

}  // namespace velkan
