/*
 * Decodes a file with FFmpeg as the mixer asks for sound, and adds the samples, scaled by the
 * volume, to its buffer. play() builds a Decoder and then hands it over under lock_; mixInto()
 * uses up its pending samples and calls decode() for more when they run out. At its end a looping
 * piece is rewound, while one played once is dropped and reported through ended_. The volume is
 * atomic and changes without the lock.
 */
#include "platform/audio/music_stream.h"

#include <algorithm>
#include <vector>

#include "platform/audio/ffmpeg_sound.h"

namespace velkan {
namespace {

constexpr int kFullPercent = 100;
// Packets read at most in one turn of the mixer: a file of packets that give
// no sound cannot hold the audio thread.
constexpr int kPacketsPerTurn = 64;

enum class Decoded { Sound, NothingYet, End };

}  // namespace

struct MusicStream::Decoder {
    // Each of these calls accepts a null pointer, so a Decoder that play() gave up halfway is
    // released the same way.
    ~Decoder() {
        swr_free(&resampler);
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avformat_close_input(&format);
    }

    // Reads packets until one gives sound, or the turn or the file ends.
    Decoded decode() {
        for (int packets = 0; packets <= kPacketsPerTurn; ++packets) {
            // Asking for a frame comes before reading, since one packet can hold several frames
            // and the decoder may still hold some after the last packet.
            if (avcodec_receive_frame(codec, frame) == 0) {
                convert();
                return Decoded::Sound;
            }
            if (inputEnded) return Decoded::End;
            if (av_read_frame(format, packet) < 0) {
                // An empty packet tells the decoder that no more input comes, so it gives out the
                // frames it held back.
                avcodec_send_packet(codec, nullptr);
                inputEnded = true;
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
        return Decoded::NothingYet;
    }

    void convert() {
        // `room` is an upper bound and `made` the true count, hence the two resizes. The old
        // samples are overwritten, so they must all have been taken. A failed conversion leaves
        // pending empty, and mixInto decodes on.
        int room = swr_get_out_samples(resampler, frame->nb_samples);
        pending.resize(size_t(std::max(room, 0)) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pending.data())};
        int made = swr_convert(resampler, out, room, const_cast<const uint8_t**>(frame->data),
                               frame->nb_samples);
        pending.resize(size_t(std::max(made, 0)) * 2);
        taken = 0;
    }

    bool rewind() {
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Having been told of the end, the decoder takes no packets until it is flushed.
        avcodec_flush_buffers(codec);
        inputEnded = false;
        return true;
    }

    AVFormatContext* format = nullptr;
    int stream = -1;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool inputEnded = false;
    std::vector<int16_t> pending;  // stereo samples decoded, from `taken` on not yet mixed
    size_t taken = 0;
};

MusicStream::MusicStream(int rate, Ended ended) : rate_(rate), ended_(std::move(ended)) {}

MusicStream::~MusicStream() = default;

bool MusicStream::play(const std::string& path, bool loop) {
    // A file that fails to open therefore leaves silence, not the previous piece. The opening
    // itself runs without lock_, so the audio thread does not wait for the disk.
    stop();
    auto decoder = std::make_unique<Decoder>();
    if (openMediaFile(&decoder->format, path) != 0) return false;
    decoder->stream = av_find_best_stream(decoder->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    decoder->codec = openStreamDecoder(decoder->format, decoder->stream);
    if (!decoder->codec) return false;
    decoder->resampler = stereoResampler(*decoder->codec, rate_);
    if (!decoder->resampler) return false;
    std::lock_guard lock(lock_);
    decoder_ = std::move(decoder);
    loop_ = loop;
    started_ = Clock::now();
    return true;
}

void MusicStream::stop() {
    // Declared before the lock, so it is destroyed after the unlock and the audio thread does not
    // wait while the decoder is freed.
    std::unique_ptr<Decoder> stopped;
    std::lock_guard lock(lock_);
    stopped = std::move(decoder_);
}

void MusicStream::mixInto(int16_t* out, size_t frames) {
    std::unique_lock lock(lock_);
    if (!decoder_) return;
    Decoder& d = *decoder_;
    const int volume = volume_;
    size_t samples = frames * 2;
    for (size_t at = 0; at < samples;) {
        if (d.taken < d.pending.size()) {
            size_t count = std::min(samples - at, d.pending.size() - d.taken);
            for (size_t n = 0; n < count; ++n) {
                // At volume 50 a sample of 20000 adds 10000; onto 25000 that makes 35000, which is
                // limited to 32767.
                int mixed = out[at + n] + d.pending[d.taken + n] * volume / kFullPercent;
                out[at + n] = int16_t(std::clamp(mixed, -32768, 32767));
            }
            at += count;
            d.taken += count;
            continue;
        }
        Decoded decoded = d.decode();
        if (decoded == Decoded::Sound) continue;
        if (decoded == Decoded::NothingYet) return;
        if (!loop_) break;
        // Silence until the piece may start again.
        if (Clock::now() < started_ + kShortestLoop || !d.rewind()) return;
        started_ = Clock::now();
    }
    if (!d.inputEnded || d.taken < d.pending.size() || loop_) return;
    // The decoder is taken out and the lock released first, so the callback may call play() or
    // stop() on this stream without deadlock.
    auto ended = std::move(decoder_);
    lock.unlock();
    if (ended_) ended_();
}

}  // namespace velkan
