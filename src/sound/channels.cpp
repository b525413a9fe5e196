/*
 * Loads wave files into numbered mixer channels, plays them and notes when they end. Each
 * channel's flags for loaded, requested, looping and ended sit in the shared sound state.
 * loadChannel empties the channel, finds and reads the file, hands its buffer to the audio layer
 * and may go on to playChannel. The end arrives later as an event that only sets a flag, which
 * voiceLetsAutoModeGoOn reads for the voice.
 */
#include "sound/channels.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/sound_files.h"
#include "program/engine.h"
#include "sound/sound_constants.h"
#include "sound/sound_files.h"

namespace velkan {
namespace {

constexpr PlayableKind kChannelWave{kWaveExtension, kConvertedWave, true};
constexpr int kVoiceChannel = 0;

// The byte that plays as silence: zero is full negative amplitude in 8-bit
// PCM, and loud in µ-law and A-law.
uint8_t silenceOf(const WaveFormat& format) {
    constexpr uint16_t kPcm = 1, kALaw = 6, kMuLaw = 7;
    uint16_t tag = formatKind(format);
    if (tag == kPcm && format.bitsPerSample == 8) return 0x80;
    if (tag == kALaw) return 0xD5;
    if (tag == kMuLaw) return 0xFF;
    // Wider PCM is signed, so zero is its middle.
    return 0;
}

SoundChannel& channelAt(Engine& engine, int channel) {
    return engine.sound.channels[size_t(channel)];
}

void loadFile(Engine& engine, int channel, std::string_view name, const SoundFile& file) {
    initSoundDevice(engine);
    // Either early return leaves the channel unloaded, which is how loadChannel knows not to play
    // it.
    if (!engine.sound.channelsOpen) return;
    auto sound = readChannelSound(file.path);
    if (!sound) return;
    channelAt(engine, channel).loaded = true;
    engine.host.audio().loadChannel(channel, name, sound->format, std::move(sound->buffer));
}

// An end still queued from what the channel played before must not end the
// sound about to start; the other channels' ends are taken as they come.
void dropQueuedEnd(Engine& engine, int channel) {
    engine.host.gatherEvents();
    // With ends of channels 3 and 7 queued and 3 about to start, 7 is marked as ended and the end
    // of 3 is dropped.
    while (auto end = engine.host.takeQueued(EventKind::ChannelEnded, MouseButton::Left)) {
        if (end->code != channel) channelEnded(engine, end->code);
    }
}

}  // namespace

std::optional<ChannelSound> readChannelSound(const std::string& path) {
    std::error_code failed;
    auto fileLength = std::filesystem::file_size(path, failed);
    auto wave = readWaveFile(path);
    // On failure file_size returns the largest value of its type, so this test must come before
    // the buffer is sized from it.
    if (failed || !wave) return std::nullopt;
    WaveFormat format = waveFormatOf(wave->format);
    // Worked out before the format is moved into the result.
    uint8_t silence = silenceOf(format);
    ChannelSound sound{std::move(format),
                       std::vector<uint8_t>(fileLength + kChannelPaddingBytes, silence)};
    // Bounds the copy by the buffer; what the data does not cover keeps the silence byte.
    size_t dataLength = std::min(wave->data.size(), sound.buffer.size());
    std::copy_n(wave->data.begin(), dataLength, sound.buffer.begin());
    return sound;
}

void initSoundDevice(Engine& engine) {
    if (engine.sound.channelsOpen) return;
    engine.sound.channelsOpen = engine.host.audio().openChannels();
}

void loadChannel(Engine& engine, int channel, std::string_view name, bool play, bool loop) {
    // Comes before the early returns, so the old sound stops even when WAVE is off or the new file
    // is not found.
    stopChannel(engine, channel);
    const SoundState& sound = engine.sound;
    if (name.empty() || !sound.waveEnabled) return;
    if (engine.input.skipMode && !sound.waveInSkipMode) return;
    auto file = findPlayableFile(engine, name, kChannelWave);
    if (!file) return;
    loadFile(engine, channel, name, *file);
    if (play && channelAt(engine, channel).loaded) playChannel(engine, channel, loop);
    // The sound is in memory by now, so the file's copy can go while the channel plays.
    releaseCopy(file->copy);
}

void playChannel(Engine& engine, int channel, bool loop) {
    SoundChannel& c = channelAt(engine, channel);
    c.loop = loop;
    c.playRequested = true;
    if (!c.loaded) return;
    dropQueuedEnd(engine, channel);
    // Cleared after the queue has been drained, so that from here on the flag speaks of the new
    // sound.
    c.endSignalled = false;
    engine.host.audio().playChannel(channel, loop);
}

void stopChannel(Engine& engine, int channel) {
    SoundChannel& c = channelAt(engine, channel);
    c.playRequested = false;
    if (!c.loaded) return;
    engine.host.audio().stopChannel(channel);
    c.loaded = false;
}

void stopAllChannels(Engine& engine) {
    for (int channel = 0; channel < kSoundChannelCount; ++channel) stopChannel(engine, channel);
}

void releaseSoundChannels(Engine& engine) {
    if (!engine.sound.channelsOpen) return;
    // The channels are emptied while the device is still open; clearing its flag afterwards lets
    // initSoundDevice open it again.
    stopAllChannels(engine);
    engine.host.audio().closeChannels();
    engine.sound.channelsOpen = false;
}

void channelEnded(Engine& engine, int channel) {
    if (channel >= 0 && channel < kSoundChannelCount)
        channelAt(engine, channel).endSignalled = true;
}

bool voiceLetsAutoModeGoOn(Engine& engine) {
    SoundChannel& voice = channelAt(engine, kVoiceChannel);
    // A looping voice has no end to wait for, so it must not hold automatic mode back.
    if (!engine.sound.channelsOpen || !voice.loaded || !voice.playRequested || voice.loop) {
        return true;
    }
    if (voice.endSignalled) {
        // Unloads the voice, so the next call already returns at the first test.
        stopChannel(engine, kVoiceChannel);
        return true;
    }
    engine.host.clock().sleepMs(kVoiceEndWaitMs);
    return false;
}

}  // namespace velkan
