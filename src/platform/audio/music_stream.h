#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace velkan {

// A piece of music decoded as the mixer asks for it. CD tracks and MP3 have
// one each, beside the MIDI on SDL_mixer's one music stream, so that the
// three play at once as the separate devices they stand for.
class MusicStream {
public:
    // A looping piece starts again no sooner than this after its last start:
    // one that ends at once cannot keep the audio thread busy.
    static constexpr std::chrono::milliseconds kShortestLoop{500};

    // Called on the audio thread when a piece played once ends by itself.
    using Ended = std::function<void()>;
    // Mixes 16-bit stereo at `rate`.
    MusicStream(int rate, Ended ended);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Stops what plays, then plays the file; false when it holds no sound.
    bool play(const std::string& path, bool loop);
    // Stops without an end notice.
    void stop();
    void setVolume(int percent) { volume_ = percent; }
    // Adds what plays to `frames` frames of the mixed output (audio thread).
    void mixInto(int16_t* out, size_t frames);

private:
    struct Decoder;
    using Clock = std::chrono::steady_clock;

    int rate_;
    Ended ended_;
    std::atomic<int> volume_{100};
    std::mutex lock_;  // the decoder, between the audio thread and the caller's
    std::unique_ptr<Decoder> decoder_;
    bool loop_ = false;
    Clock::time_point started_;
};

}  // namespace velkan
