#include "sound/channels.h"

#include <fstream>
#include <string_view>

#include "program/engine.h"
#include "sound/sound_constants.h"
#include "sound/sound_files.h"

namespace velkan {
namespace {

constexpr PlayableKind kChannelWave{kWaveExtension, kConvertedWave, true};
constexpr int kVoiceChannel = 0;

// The chunk's name is looked for byte by byte from where the reading
// stands; a byte that breaks the match starts the search again after it.
bool findTag(std::istream& in, std::string_view tag) {
    size_t matched = 0;
    char byte;
    while (matched < tag.size() && in.get(byte)) matched = byte == tag[matched] ? matched + 1 : 0;
    return matched == tag.size();
}

uint32_t readLe(std::istream& in, int bytes) {
    uint32_t value = 0;
    for (int n = 0; n < bytes; ++n) value |= uint32_t(uint8_t(in.get())) << (8 * n);
    return value;
}

// The sixteen bytes every format chunk has; the rest of a longer one is
// skipped.
std::optional<WaveFormat> readFormat(std::istream& in) {
    uint32_t length = readLe(in, 4);
    if (!in || length < 16) return std::nullopt;
    WaveFormat format;
    format.formatTag = uint16_t(readLe(in, 2));
    format.channels = uint16_t(readLe(in, 2));
    format.samplesPerSecond = readLe(in, 4);
    format.bytesPerSecond = readLe(in, 4);
    format.blockAlign = uint16_t(readLe(in, 2));
    format.bitsPerSample = uint16_t(readLe(in, 2));
    in.ignore(length - 16);
    if (!in) return std::nullopt;
    return format;
}

SoundChannel& channelAt(Engine& engine, int channel) {
    return engine.sound.channels[size_t(channel)];
}

void loadFile(Engine& engine, int channel, std::string_view name, const SoundFile& file) {
    initSoundDevice(engine);
    if (!engine.sound.channelsOpen) return;
    auto sound = readChannelSound(file.path);
    if (!sound) return;
    channelAt(engine, channel).loaded = true;
    engine.host.audio().loadChannel(channel, name, sound->format, std::move(sound->buffer));
}

// An end still queued from what the channel played before must not end the
// sound about to start; the other channels' ends are taken as they come.
void dropQueuedEnd(Engine& engine, int channel) {
    while (auto end = engine.host.takeQueued(EventKind::ChannelEnded, MouseButton::Left)) {
        if (end->code != channel) channelEnded(engine, end->code);
    }
}

}  // namespace

std::optional<ChannelSound> readChannelSound(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    auto fileLength = size_t(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    if (!findTag(in, "fmt ")) return std::nullopt;
    auto format = readFormat(in);
    if (!format || !findTag(in, "data")) return std::nullopt;
    ChannelSound sound{*format, std::vector<uint8_t>(fileLength + kChannelPaddingBytes)};
    size_t dataLength = std::min<size_t>(readLe(in, 4), sound.buffer.size());
    in.read(reinterpret_cast<char*>(sound.buffer.data()), std::streamsize(dataLength));
    return sound;
}

void initSoundDevice(Engine& engine) {
    if (engine.sound.channelsOpen) return;
    engine.sound.channelsOpen = engine.host.audio().openChannels();
}

void loadChannel(Engine& engine, int channel, std::string_view name, bool play, bool loop) {
    stopChannel(engine, channel);
    const SoundState& sound = engine.sound;
    if (name.empty() || !sound.waveEnabled) return;
    if (engine.input.skipMode && !sound.waveInSkipMode) return;
    auto file = findPlayableFile(engine, name, kChannelWave);
    if (!file) return;
    loadFile(engine, channel, name, *file);
    if (play && channelAt(engine, channel).loaded) playChannel(engine, channel, loop);
    releaseCopy(file->copy);
}

void playChannel(Engine& engine, int channel, bool loop) {
    SoundChannel& c = channelAt(engine, channel);
    c.loop = loop;
    c.playRequested = true;
    if (!c.loaded) return;
    dropQueuedEnd(engine, channel);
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
    if (!engine.sound.channelsOpen || !voice.loaded || !voice.playRequested || voice.loop) {
        return true;
    }
    if (voice.endSignalled) {
        stopChannel(engine, kVoiceChannel);
        return true;
    }
    engine.host.clock().sleepMs(kVoiceEndWaitMs);
    return false;
}

}  // namespace velkan
