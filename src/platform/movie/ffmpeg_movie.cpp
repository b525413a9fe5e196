/*
 * Plays one movie at a time: open builds the decoder, play starts a thread that reads packets,
 * decodes them and hands scaled pictures to the sink and resampled sound to the stream, and close
 * stops the thread and frees the decoder. While that thread runs, it alone uses the decoder; the
 * caller speaks to it through the atomic flags. Pictures are timed by a steady clock started with
 * the thread, and sound is held back by the length of its queue, so both are paced within one
 * loop. The sink runs on the decoding thread for pictures but on the closing thread for the final
 * null.
 */
#include "platform/movie/ffmpeg_movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <string>
#include <vector>

#include "platform/audio/ffmpeg_sound.h"

namespace velkan {
namespace {

using Clock = std::chrono::steady_clock;
// The sound is decoded this far ahead of what is heard, no further.
constexpr double kSoundAheadSeconds = 0.5;

// How long a frame shows, in its stream's time base: FFmpeg 6 moved it from
// the packet's field to the frame's own, and FFmpeg 7 dropped the old one.
int64_t frameDuration(const AVFrame& frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    return frame.duration;
#else
    return frame.pkt_duration;
#endif
}

// The full-range ("J") YUV formats are the plain ones with their range
// given apart: swscale warns about the old names.
AVPixelFormat plainFormat(AVPixelFormat format) {
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            return AV_PIX_FMT_YUV411P;
        default:
            return format;
    }
}

// Returns null when swscale cannot convert this format. The caller owns the result. A changed
// format means a "J" one came in, and its full range must then be told to swscale separately, or
// it would be read as limited range with the contrast stretched.
SwsContext* makeScaler(const AVCodecContext& video, int width, int height) {
    AVPixelFormat format = plainFormat(video.pix_fmt);
    SwsContext* scaler = sws_getContext(video.width, video.height, format, width, height,
                                        AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr);
    bool fullRange = format != video.pix_fmt || video.color_range == AVCOL_RANGE_JPEG;
    if (!scaler || !fullRange) return scaler;
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceRange = 0, outputRange = 0, brightness = 0, contrast = 0, saturation = 0;
    // Reads the current settings first, so that writing them back changes only the source range,
    // to 1 for full.
    sws_getColorspaceDetails(scaler, &inverse, &sourceRange, &table, &outputRange, &brightness,
                             &contrast, &saturation);
    sws_setColorspaceDetails(scaler, inverse, 1, table, outputRange, brightness, contrast,
                             saturation);
    return scaler;
}

}  // namespace

// Owns all FFmpeg objects of one movie. The free functions accept null, so a decoder abandoned
// halfway through open, or never played, is released by the same destructor.
struct FfmpegMovie::Decoder {
    ~Decoder() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avformat_close_input(&format);
    }
    AVFormatContext* format = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    std::vector<uint8_t> pixels;
    std::vector<int16_t> samples;
};

FfmpegMovie::FfmpegMovie(FrameSink sink, SoundStream* sound, EndSink ended)
    : sink_(std::move(sink)), ended_(std::move(ended)), sound_(sound) {}

// The flag is set before the callback, so whoever the callback wakes already sees finished() as
// true.
void FfmpegMovie::finish() {
    finished_ = true;
    if (ended_) ended_();
}

FfmpegMovie::~FfmpegMovie() {
    close();
}

// Closes the previous movie first. The new decoder is stored only once the file has opened, so
// after an error there is no open movie.
std::optional<std::string> FfmpegMovie::open(const std::string& path, std::string_view) {
    close();
    auto decoder = std::make_unique<Decoder>();
    if (int error = openMediaFile(&decoder->format, path)) return mediaErrorText(error);
    AVFormatContext* format = decoder->format;
    decoder->videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    decoder->audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    decoder->video = openStreamDecoder(format, decoder->videoStream);
    if (sound_) decoder->audio = openStreamDecoder(format, decoder->audioStream);
    decoder_ = std::move(decoder);
    return std::nullopt;
}

bool FfmpegMovie::hasVideo() {
    return decoder_ && decoder_->video;
}

// Both flags are reset before the thread starts, since close leaves stopping_ set and run would
// otherwise end at once.
void FfmpegMovie::play(int width, int height, bool) {
    if (!hasVideo()) return;
    stopping_ = false;
    finished_ = false;
    thread_ = std::thread([this, width, height] { run(width, height); });
}

// The order matters: the thread is joined before the sound is cleared, so it cannot push more
// afterwards, and before the decoder it refers to is destroyed. The sink hears null only if a
// movie was open, so calling close twice is harmless.
void FfmpegMovie::close() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (sound_) sound_->clear();
    if (decoder_) sink_(nullptr, 0, 0, 0);
    decoder_.reset();
}

void FfmpegMovie::run(int width, int height) {
    Decoder& d = *decoder_;
    d.scaler = makeScaler(*d.video, width, height);
    if (!d.scaler) {  // pictures of a kind nothing converts: the movie is over
        finish();
        return;
    }
    if (d.audio) d.resampler = stereoResampler(*d.audio, sound_->sampleRate());
    int stride = width * 4;
    d.pixels.resize(size_t(stride) * size_t(height));
    // Time zero of the movie, taken after the scaler and buffers are ready so their setup does not
    // make the first frames late.
    auto start = Clock::now();
    double lastFrameEnd = 0;
    AVRational videoBase = d.format->streams[d.videoStream]->time_base;

    auto showFrame = [&] {
        // Timestamps count in units of the stream's time base: 45 at 1/30 is 1.5 seconds after the
        // start. A frame without one follows directly on the end of the frame before.
        double at = d.frame->best_effort_timestamp == AV_NOPTS_VALUE
                        ? lastFrameEnd
                        : double(d.frame->best_effort_timestamp) * av_q2d(videoBase);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(at));
        uint8_t* planes[1] = {d.pixels.data()};
        int strides[1] = {stride};
        sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.video->height, planes, strides);
        sink_(d.pixels.data(), width, height, stride);
        lastFrameEnd = at + double(frameDuration(*d.frame)) * av_q2d(videoBase);
    };
    auto playSound = [&] {
        // An upper bound that includes samples the resampler still holds; each stereo frame takes
        // two values. swr_convert then tells how many frames were really made.
        int room = swr_get_out_samples(d.resampler, d.frame->nb_samples);
        d.samples.resize(size_t(room) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(d.samples.data())};
        int made = swr_convert(d.resampler, out, room, const_cast<const uint8_t**>(d.frame->data),
                               d.frame->nb_samples);
        if (made > 0) sound_->push(d.samples.data(), size_t(made));
        // Holds back the whole loop while enough sound is queued: at 44100 Hz, while more than
        // 22050 frames wait. Checking stopping_ lets close end this wait.
        while (!stopping_ &&
               double(sound_->queuedFrames()) > kSoundAheadSeconds * sound_->sampleRate()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // One packet may yield no frame or several, so frames are taken until the decoder has none
    // ready. Sound frames without a resampler are dropped.
    auto drain = [&](AVCodecContext* codec, bool isVideo) {
        while (!stopping_ && avcodec_receive_frame(codec, d.frame) == 0) {
            if (isVideo) {
                showFrame();
            } else if (d.resampler) {
                playSound();
            }
        }
    };

    while (!stopping_ && av_read_frame(d.format, d.packet) >= 0) {
        AVCodecContext* codec = d.packet->stream_index == d.videoStream   ? d.video
                                : d.packet->stream_index == d.audioStream ? d.audio
                                                                          : nullptr;
        // Packets of other streams, or of sound that has no decoder, are skipped.
        if (codec && avcodec_send_packet(codec, d.packet) == 0) drain(codec, codec == d.video);
        av_packet_unref(d.packet);
    }
    // A null packet tells the decoder that the input is over, so it releases the frames it held
    // back for reordering.
    avcodec_send_packet(d.video, nullptr);
    drain(d.video, true);
    // The last picture stays for its full duration, and the queued sound plays out, before the end
    // is reported.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(lastFrameEnd));
    while (!stopping_ && sound_ && sound_->queuedFrames() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    finish();
}

}  // namespace velkan
