#pragma once

namespace velkan {

struct Engine;

// The 50 mixed sound channels.
// Not built yet: does nothing.
void stopAllChannels(Engine& engine);
// Not built yet: does nothing.
void releaseSoundChannels(Engine& engine);
// Whether automatic mode may go on past a voice: none plays once on channel
// 0, or it has just ended and the channel was released. No channel plays
// until there is a sound device.
bool voiceLetsAutoModeGoOn(Engine& engine);

}  // namespace velkan
