#include "platform/audio/ffmpeg_sound.h"

namespace velkan {
namespace {

// The only protocol a game's media are read through.
constexpr const char* kFileProtocol = "file";

}  // namespace

int openMediaFile(AVFormatContext** format, const std::string& path) {
    // A player has no use for FFmpeg's remarks on a file that plays.
    av_log_set_level(AV_LOG_ERROR);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kFileProtocol, 0);
    // The prefix keeps a name with a colon from choosing a protocol.
    const std::string url = std::string(kFileProtocol) + ":" + path;
    int error = avformat_open_input(format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (error) return error;
    error = avformat_find_stream_info(*format, nullptr);
    if (error < 0) avformat_close_input(format);
    return error < 0 ? error : 0;
}

std::string mediaErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

AVCodecContext* openStreamDecoder(AVFormatContext* format, int stream) {
    if (stream < 0) return nullptr;
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    // The packets' times, which the decoder moves past the samples it drops.
    context->pkt_timebase = format->streams[stream]->time_base;
    if (avcodec_parameters_to_context(context, parameters) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
    }
    return context;
}

SwrContext* stereoResampler(const AVCodecContext& sound, int rate) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // AVI and WAV files often leave the speakers unnamed.
    AVChannelLayout source;
    av_channel_layout_default(&source, sound.ch_layout.nb_channels);
    if (sound.ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_copy(&source, &sound.ch_layout);
    }
    SwrContext* resampler = nullptr;
    swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &source, sound.sample_fmt,
                        sound.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&source);
    if (resampler && swr_init(resampler) < 0) swr_free(&resampler);
    return resampler;
}

}  // namespace velkan
