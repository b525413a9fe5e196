#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// The PCM layout of a sound channel's buffer, as its file's "fmt " chunk
// gives it.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    // The rest of the chunk (ADPCM coefficients, an extensible format's
    // layout), which decoding needs.
    std::vector<uint8_t> extension;
};

// The sound device as the core sees it: the CD, MIDI, wave and MP3 players
// and the mixed sound channels. Paths are files to open; names are what the
// script called them (Shift-JIS), for whoever records the requests. A player
// asked to loop restarts its sound at the end by itself. Ends the core must
// hear of (a CD track, a channel) arrive later as host events.
class Audio {
public:
    virtual ~Audio() = default;

    // Plays one CD track file; a track that ends by itself is followed by a
    // CdEnded event. `loop` is what the core will do then, for the record.
    virtual bool playCdTrack(int track, const std::string& path, bool loop) = 0;
    virtual void stopCd() = 0;
    virtual void setCdVolume(int percent) = 0;

    // False when the file cannot be played.
    virtual bool playMidi(const std::string& path, std::string_view name, bool loop) = 0;
    virtual void stopMidi() = 0;

    virtual void playWave(const std::string& path, std::string_view name, bool loop) = 0;
    virtual void stopWave() = 0;
    // A wave played once has not reached its end yet.
    virtual bool waveIsPlaying() = 0;

    virtual bool playMp3(const std::string& path, std::string_view name, bool loop) = 0;
    virtual void stopMp3() = 0;

    // The mixed channels; false when there is no device to mix them on.
    virtual bool openChannels() = 0;
    virtual void closeChannels() = 0;
    // `buffer` holds the sound data and the silence after it, played whole.
    virtual void loadChannel(int channel, std::string_view name, const WaveFormat& format,
                             std::vector<uint8_t> buffer) = 0;
    // A channel that ends by itself is followed by a ChannelEnded event.
    virtual void playChannel(int channel, bool loop) = 0;
    // Stops and unloads the channel.
    virtual void stopChannel(int channel) = 0;
};

}  // namespace velkan
