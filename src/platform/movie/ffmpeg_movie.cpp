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

namespace velkan {
namespace {

using Clock = std::chrono::steady_clock;
// The sound is decoded this far ahead of what is heard, no further.
constexpr double kSoundAheadSeconds = 0.5;
// The only protocol a movie is read through.
constexpr const char* kFileProtocol = "file";

std::string errorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// How long a frame shows, in its stream's time base: FFmpeg 6 moved it from
// the packet's field to the frame's own, and FFmpeg 7 dropped the old one.
int64_t frameDuration(const AVFrame& frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    return frame.duration;
#else
    return frame.pkt_duration;
#endif
}

AVCodecContext* openCodec(AVFormatContext* format, int stream) {
    if (stream < 0) return nullptr;
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(context, parameters) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
    }
    return context;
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

SwsContext* makeScaler(const AVCodecContext& video, int width, int height) {
    AVPixelFormat format = plainFormat(video.pix_fmt);
    SwsContext* scaler = sws_getContext(video.width, video.height, format, width, height,
                                        AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr);
    bool fullRange = format != video.pix_fmt || video.color_range == AVCOL_RANGE_JPEG;
    if (!scaler || !fullRange) return scaler;
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceRange = 0, outputRange = 0, brightness = 0, contrast = 0, saturation = 0;
    sws_getColorspaceDetails(scaler, &inverse, &sourceRange, &table, &outputRange, &brightness,
                             &contrast, &saturation);
    sws_setColorspaceDetails(scaler, inverse, 1, table, outputRange, brightness, contrast,
                             saturation);
    return scaler;
}

}  // namespace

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

void FfmpegMovie::finish() {
    finished_ = true;
    if (ended_) ended_();
}

FfmpegMovie::~FfmpegMovie() {
    close();
}

std::optional<std::string> FfmpegMovie::open(const std::string& path, std::string_view) {
    close();
    auto decoder = std::make_unique<Decoder>();
    // A game's movie is a local file: no network, no device, and no demuxer
    // (playlists, concatenations) reaching anything else. The prefix keeps a
    // name with a colon from choosing a protocol.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kFileProtocol, 0);
    const std::string url = std::string(kFileProtocol) + ":" + path;
    int error = avformat_open_input(&decoder->format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (error) return errorText(error);
    if (int error = avformat_find_stream_info(decoder->format, nullptr); error < 0) {
        return errorText(error);
    }
    AVFormatContext* format = decoder->format;
    decoder->videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    decoder->audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    decoder->video = openCodec(format, decoder->videoStream);
    if (sound_) decoder->audio = openCodec(format, decoder->audioStream);
    decoder_ = std::move(decoder);
    return std::nullopt;
}

bool FfmpegMovie::hasVideo() {
    return decoder_ && decoder_->video;
}

void FfmpegMovie::play(int width, int height, bool) {
    if (!hasVideo()) return;
    stopping_ = false;
    finished_ = false;
    thread_ = std::thread([this, width, height] { run(width, height); });
}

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
    if (d.audio) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        // AVI files often leave the speakers unnamed.
        AVChannelLayout source;
        av_channel_layout_default(&source, d.audio->ch_layout.nb_channels);
        if (d.audio->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_copy(&source, &d.audio->ch_layout);
        }
        swr_alloc_set_opts2(&d.resampler, &stereo, AV_SAMPLE_FMT_S16, sound_->sampleRate(), &source,
                            d.audio->sample_fmt, d.audio->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&source);
        if (swr_init(d.resampler) < 0) swr_free(&d.resampler);
    }
    int stride = width * 4;
    d.pixels.resize(size_t(stride) * size_t(height));
    auto start = Clock::now();
    double lastFrameEnd = 0;
    AVRational videoBase = d.format->streams[d.videoStream]->time_base;

    auto showFrame = [&] {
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
        int room = swr_get_out_samples(d.resampler, d.frame->nb_samples);
        d.samples.resize(size_t(room) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(d.samples.data())};
        int made = swr_convert(d.resampler, out, room, const_cast<const uint8_t**>(d.frame->data),
                               d.frame->nb_samples);
        if (made > 0) sound_->push(d.samples.data(), size_t(made));
        while (!stopping_ &&
               double(sound_->queuedFrames()) > kSoundAheadSeconds * sound_->sampleRate()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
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
        if (codec && avcodec_send_packet(codec, d.packet) == 0) drain(codec, codec == d.video);
        av_packet_unref(d.packet);
    }
    avcodec_send_packet(d.video, nullptr);
    drain(d.video, true);
    std::this_thread::sleep_until(start + std::chrono::duration<double>(lastFrameEnd));
    while (!stopping_ && sound_ && sound_->queuedFrames() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    finish();
}

}  // namespace velkan
