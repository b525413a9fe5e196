#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/host_event.h"
#include "platform/movie_player.h"

namespace velkan {

// The sound device of a headless run: writes every request to the sound log
// with its time, and reports lengths and ends from the files, as a player
// would hear them. Without a log it is a silent device, the desktop's when it
// is built without its sound libraries.
class SoundRecorder : public Audio, public MoviePlayer {
public:
    SoundRecorder(Clock& clock, std::ostream* log) : clock_(clock), log_(log) {}

    // The ends that have come by now, as the events a device would send.
    void takeEnds(std::deque<HostEvent>& queue);
    // When the next of those ends comes, if one is to come.
    std::optional<uint64_t> nextEndMs() const;

    bool playCdTrack(int track, const std::string& path, bool loop) override;
    void stopCd() override;
    void setCdVolume(int percent) override;
    bool playMidi(const std::string& path, std::string_view name, bool loop) override;
    void stopMidi() override;
    void playWave(const std::string& path, std::string_view name, bool loop) override;
    void stopWave() override;
    bool waveIsPlaying() override;
    bool playMp3(const std::string& path, std::string_view name, bool loop) override;
    void stopMp3() override;
    bool openChannels() override { return true; }
    void closeChannels() override {}
    void loadChannel(int channel, std::string_view name, const WaveFormat& format,
                     std::vector<uint8_t> buffer) override;
    void playChannel(int channel, bool loop) override;
    void stopChannel(int channel) override;

    std::optional<std::string> open(const std::string& path, std::string_view name) override;
    bool hasVideo() override { return movieHasVideo_; }
    void play(int width, int height, bool skippable) override;
    bool finished() override;
    void close() override;

private:
    static constexpr int kChannels = 50;
    struct Channel {
        std::string name;
        uint64_t lengthMs = 0;
        std::optional<uint64_t> endMs;  // while it plays once
    };

    // Keeps channelEnds_, which spares the channels a look while none ends.
    void setEnd(Channel& channel, std::optional<uint64_t> endMs);
    void write(std::string_view line);
    uint64_t now() const { return clock_.nowMs(); }

    Clock& clock_;
    std::ostream* log_;
    std::optional<uint64_t> cdEndMs_;
    std::optional<uint64_t> waveEndMs_;  // a wave played once
    std::array<Channel, kChannels> channels_;
    int channelEnds_ = 0;  // channels playing once
    std::string movieName_;
    uint64_t movieLengthMs_ = 0;
    bool movieHasVideo_ = false;
    uint64_t movieEndMs_ = 0;
    bool movieEndDue_ = false;  // played, and its end not yet announced
};

}  // namespace velkan
