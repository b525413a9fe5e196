#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Its own header, not a declaration: the music's struct is named
// differently from one SDL2_mixer to another (2.6 and 2.8).
#include <SDL_mixer.h>

#include "platform/audio.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/sound_stream.h"
#include "platform/host_event.h"

namespace velkan {

// The sound device of the desktop: SDL2_mixer's music stream for MIDI
// (through FluidSynth), one channel for the wave, fifty for the sound
// channels, and mixed in after them a stream each for the CD track and the
// MP3, and a movie's sound. Ends are posted as host events from the audio
// thread, which does nothing else. A looping MIDI piece is restarted by a
// thread of its own, never sooner than a while after its last start.
class MixerAudio : public Audio, public SoundStream {
public:
    using PostEvent = std::function<void(const HostEvent&)>;
    // Wakes a wait without an event: the wave's end sends none.
    using Wake = std::function<void()>;
    explicit MixerAudio(PostEvent post, Wake wake = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool isOpen() const { return open_; }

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
    bool openChannels() override { return open_; }
    void closeChannels() override;
    void loadChannel(int channel, std::string_view name, const WaveFormat& format,
                     std::vector<uint8_t> buffer) override;
    void playChannel(int channel, bool loop) override;
    void stopChannel(int channel) override;

    int sampleRate() const override { return rate_; }
    void push(const int16_t* frames, size_t count) override;
    size_t queuedFrames() const override;
    void clear() override;

private:
    static constexpr int kSoundChannels = 50;
    static constexpr int kWaveChannel = kSoundChannels;

    using Clock = std::chrono::steady_clock;

    void stopMusic();
    void restartLoopingMusic();
    void restartMusic(uint64_t play);
    void haltChannel(int channel);
    void musicFinished();
    void channelFinished(int channel);
    void mixStream(uint8_t* stream, int length);
    bool prepareMidi();

    PostEvent post_;
    Wake wake_;
    bool open_ = false;
    int rate_ = 0;
    std::mutex musicLock_;  // the MIDI and its restart; taken before SDL's audio lock
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> midi_;  // what the synthesiser reads
    std::atomic<bool> haltingMusic_{false};
    bool musicLoops_ = false;
    uint64_t musicPlays_ = 0;  // counts the plays, so a stale end restarts nothing
    std::mutex restartLock_;
    std::condition_variable restartWake_;
    std::optional<uint64_t> restartDue_;  // the play that ended
    Clock::time_point musicStarted_;
    bool closing_ = false;
    std::thread restarter_;
    std::unique_ptr<MusicStream> cd_;
    std::unique_ptr<MusicStream> mp3_;
    std::array<Mix_Chunk*, kSoundChannels + 1> chunks_{};
    std::array<std::atomic<bool>, kSoundChannels + 1> halting_{};
    bool soundFontChecked_ = false;
    bool soundFontFound_ = false;
    mutable std::mutex streamLock_;
    std::vector<int16_t> stream_;  // interleaved, oldest first
};

}  // namespace velkan
