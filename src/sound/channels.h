#pragma once

namespace velkan {

struct Engine;

// The 50 mixed sound channels.
void stopAllChannels(Engine& engine);
void releaseSoundChannels(Engine& engine);

}  // namespace velkan
