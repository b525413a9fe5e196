#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace velkan {

struct Engine;

// A WAV file as a channel holds it: its format, and a buffer as long as the
// file plus the padding, the sound data at its start and silence after.
struct ChannelSound {
    WaveFormat format;
    std::vector<uint8_t> buffer;
};

// None when the file cannot be read or has no "fmt " or "data" chunk.
std::optional<ChannelSound> readChannelSound(const std::string& path);

// The 50 mixed sound channels. A stopped channel is empty: it must be
// loaded again before it can play.

// Opens the device once; without one no channel ever loads.
void initSoundDevice(Engine& engine);
// Stops the channel, then loads the file into it, and plays it when asked.
void loadChannel(Engine& engine, int channel, std::string_view name, bool play, bool loop);
// Remembers the request even for an empty channel, where nothing plays.
void playChannel(Engine& engine, int channel, bool loop);
void stopChannel(Engine& engine, int channel);
void stopAllChannels(Engine& engine);
// At shutdown: every channel emptied and the device closed.
void releaseSoundChannels(Engine& engine);
// The channel's sound has played to its end.
void channelEnded(Engine& engine, int channel);
// Whether automatic mode may go on past a voice: none plays once on channel
// 0, or it has just ended and the channel was released. Gives the voice a
// short time to end before saying no.
bool voiceLetsAutoModeGoOn(Engine& engine);

}  // namespace velkan
