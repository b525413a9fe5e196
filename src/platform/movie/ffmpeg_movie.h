#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/audio/sound_stream.h"
#include "platform/movie_player.h"

namespace velkan {

// Decodes a movie with FFmpeg on a thread of its own: pictures scaled to the
// screen go to the frame sink at their time, the sound to the sound stream.
class FfmpegMovie : public MoviePlayer {
public:
    // 32-bit pixels, blue green red unused in memory, rows top-down; null
    // once the movie is closed.
    using FrameSink = std::function<void(const uint8_t* pixels, int width, int height, int stride)>;
    // Called on the decoding thread when the movie has played to its end,
    // so a wait sleeping in the event loop hears of it.
    using EndSink = std::function<void()>;
    FfmpegMovie(FrameSink sink, SoundStream* sound, EndSink ended = {});
    ~FfmpegMovie() override;

    std::optional<std::string> open(const std::string& path, std::string_view name) override;
    bool hasVideo() override;
    void play(int width, int height, bool skippable) override;
    bool finished() override { return finished_; }
    void close() override;

private:
    struct Decoder;
    void run(int width, int height);
    void finish();

    FrameSink sink_;
    EndSink ended_;
    SoundStream* sound_;
    std::unique_ptr<Decoder> decoder_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace velkan
