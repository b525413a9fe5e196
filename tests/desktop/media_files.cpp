#include "media_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <fstream>

namespace velkan::test {
namespace {

constexpr int kVideoSize[2] = {64, 48};

// Every packet the encoder gives for the frame (null: the end) goes to
// `write`.
template <typename Write>
bool drain(AVCodecContext* codec, const AVFrame* frame, Write write) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) == 0) {
        write(packet);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return true;
}

AVCodecContext* audioEncoder(AVCodecID id, int rate) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = rate;
    context->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    context->bit_rate = 128000;
    context->time_base = {1, rate};
    return context;
}

// Fills the frame's samples with the tone, from sample `start` on.
void fillTone(AVFrame* frame, int64_t start, int hertz, int rate) {
    for (int n = 0; n < frame->nb_samples; ++n) {
        double value = 0.4 * std::sin(2 * M_PI * hertz * double(start + n) / rate);
        if (frame->format == AV_SAMPLE_FMT_S16 || frame->format == AV_SAMPLE_FMT_S16P) {
            reinterpret_cast<int16_t*>(frame->data[0])[n] = int16_t(value * 32767);
        } else if (frame->format == AV_SAMPLE_FMT_FLTP || frame->format == AV_SAMPLE_FMT_FLT) {
            reinterpret_cast<float*>(frame->data[0])[n] = float(value);
        } else {
            reinterpret_cast<int32_t*>(frame->data[0])[n] = int32_t(value * 2147483647.0);
        }
    }
}

AVFrame* audioFrame(const AVCodecContext* codec, int samples) {
    AVFrame* frame = av_frame_alloc();
    frame->format = codec->sample_fmt;
    frame->ch_layout = codec->ch_layout;
    frame->sample_rate = codec->sample_rate;
    frame->nb_samples = samples;
    av_frame_get_buffer(frame, 0);
    return frame;
}

}  // namespace

std::string encodeMp3Tone(const std::string& path, int milliseconds, int hertz) {
    constexpr int kRate = 44100;
    AVCodecContext* codec = audioEncoder(AV_CODEC_ID_MP3, kRate);
    if (!codec || avcodec_open2(codec, codec->codec, nullptr) < 0) return "no MP3 encoder";
    std::ofstream out(path, std::ios::binary);
    auto write = [&](const AVPacket* packet) {
        out.write(reinterpret_cast<const char*>(packet->data), packet->size);
    };
    AVFrame* frame = audioFrame(codec, codec->frame_size);
    int64_t total = int64_t(kRate) * milliseconds / 1000;
    for (int64_t at = 0; at < total; at += frame->nb_samples) {
        av_frame_make_writable(frame);
        fillTone(frame, at, hertz, kRate);
        frame->pts = at;
        drain(codec, frame, write);
    }
    drain(codec, nullptr, write);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    return "";
}

std::string encodeAviMovie(const std::string& path, int frames, int hertz) {
    constexpr int kRate = 22050;
    constexpr int kFps = 10;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0)
        return "no AVI muxer";

    const AVCodec* mjpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    AVCodecContext* video = avcodec_alloc_context3(mjpeg);
    video->width = kVideoSize[0];
    video->height = kVideoSize[1];
    video->pix_fmt = AV_PIX_FMT_YUVJ420P;
    video->time_base = {1, kFps};
    video->framerate = {kFps, 1};
    AVCodecContext* audio = audioEncoder(AV_CODEC_ID_PCM_S16LE, kRate);

    if (avcodec_open2(video, mjpeg, nullptr) < 0 ||
        avcodec_open2(audio, audio->codec, nullptr) < 0) {
        return "no encoders";
    }
    AVStream* videoStream = avformat_new_stream(format, nullptr);
    AVStream* audioStream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(videoStream->codecpar, video);
    avcodec_parameters_from_context(audioStream->codecpar, audio);
    videoStream->time_base = video->time_base;
    audioStream->time_base = {1, kRate};
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(format, nullptr) < 0) {
        return "cannot write " + path;
    }
    auto writeTo = [&](AVStream* stream, AVCodecContext* codec) {
        return [=](AVPacket* packet) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        };
    };
    AVFrame* picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    av_frame_get_buffer(picture, 0);
    AVFrame* sound = audioFrame(audio, kRate / kFps);
    for (int n = 0; n < frames; ++n) {
        av_frame_make_writable(picture);
        // Solid red in full-range YCbCr.
        for (int plane = 0; plane < 3; ++plane) {
            int rows = plane ? video->height / 2 : video->height;
            uint8_t value = plane == 0 ? 76 : plane == 1 ? 85 : 255;
            for (int y = 0; y < rows; ++y) {
                std::fill_n(picture->data[plane] + y * picture->linesize[plane],
                            plane ? video->width / 2 : video->width, value);
            }
        }
        picture->pts = n;
        drain(video, picture, writeTo(videoStream, video));
        av_frame_make_writable(sound);
        fillTone(sound, int64_t(n) * sound->nb_samples, hertz, kRate);
        sound->pts = int64_t(n) * sound->nb_samples;
        drain(audio, sound, writeTo(audioStream, audio));
    }
    drain(video, nullptr, writeTo(videoStream, video));
    drain(audio, nullptr, writeTo(audioStream, audio));
    av_write_trailer(format);
    avio_closep(&format->pb);
    av_frame_free(&picture);
    av_frame_free(&sound);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_free_context(format);
    return "";
}

}  // namespace velkan::test
