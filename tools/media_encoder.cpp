/*
 * Turns raw pictures and samples into an AVI or an MP3 file through FFmpeg. For a movie, open
 * builds the encoders, streams, header and two reusable frames; addFrame converts one picture,
 * stamps it and its sound with their times and encodes both; finish empties the encoders and
 * writes the trailer. Encoded packets leave through drain, which hands them to a callback, so the
 * MP3 path can share it while writing to a plain stream instead of a muxer. Parts owns a movie's
 * FFmpeg objects and frees them, also when open gives up halfway.
 */
#include "media_encoder.h"

#include "sample_formats.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <fstream>

namespace velkan::media {
namespace {

// Every packet the encoder gives for the frame (null: the end) goes to
// `write`.
template <typename Write>
bool drain(AVCodecContext* codec, const AVFrame* frame, Write write) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    // An encoder may hold frames back, so one frame can yield no packet or several. The loop ends
    // when the encoder wants more input or, after a null frame, when it is empty; from then on it
    // takes no more frames.
    while (avcodec_receive_packet(codec, packet) == 0) {
        write(packet);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return true;
}

// The context comes back unopened, and the caller opens and frees it. Its time base makes
// timestamps count samples: at 22050 Hz, a pts of 22050 is one second.
AVCodecContext* audioEncoder(AVCodecID id, int rate) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = rate;
    context->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    context->sample_fmt = firstSampleFormat(codec);
    context->bit_rate = 128000;
    context->time_base = {1, rate};
    return context;
}

AVFrame* audioFrame(const AVCodecContext* codec, int samples) {
    AVFrame* frame = av_frame_alloc();
    frame->format = codec->sample_fmt;
    frame->ch_layout = codec->ch_layout;
    frame->sample_rate = codec->sample_rate;
    frame->nb_samples = samples;
    // Sizes the buffer from the format, layout and sample count, so those have to be set first.
    av_frame_get_buffer(frame, 0);
    return frame;
}

// Mono, so a planar format lays its one channel out as the packed one does.
void fillSamples(AVFrame* frame, const int16_t* samples, int count) {
    // The encoder may still hold a reference to the buffer of the last call; the frame then gets a
    // copy of its own, so that earlier sound is not overwritten.
    av_frame_make_writable(frame);
    frame->nb_samples = count;
    for (int n = 0; n < count; ++n) {
        switch (AVSampleFormat(frame->format)) {
            case AV_SAMPLE_FMT_S16:
            case AV_SAMPLE_FMT_S16P:
                reinterpret_cast<int16_t*>(frame->data[0])[n] = samples[n];
                break;
            case AV_SAMPLE_FMT_FLT:
            case AV_SAMPLE_FMT_FLTP:
                reinterpret_cast<float*>(frame->data[0])[n] = float(samples[n]) / 32768.0f;
                break;
            default:
                // Taken as 32-bit samples: the factor moves the value into the upper half, so
                // -32768 becomes -2147483648, which still fits.
                reinterpret_cast<int32_t*>(frame->data[0])[n] = int32_t(samples[n]) * 65536;
                break;
        }
    }
}

}  // namespace

struct AviWriter::Parts {
    MovieFormat format;
    AVFormatContext* file = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    SwsContext* toYuv = nullptr;
    int64_t frames = 0;
    bool opened = false;  // the header is written, so the trailer must be

    void write(AVStream* stream, AVCodecContext* codec, AVPacket* packet) {
        // The codec counts in its own time base, but the muxer may have picked another for the
        // stream while writing the header, so the stream's is read here for each packet.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so the unref in drain finds
        // nothing left to release.
        av_interleaved_write_frame(file, packet);
    }
    bool encodeVideo(const AVFrame* frame) {
        return drain(video, frame, [&](AVPacket* p) { write(videoStream, video, p); });
    }
    bool encodeAudio(const AVFrame* frame) {
        return drain(audio, frame, [&](AVPacket* p) { write(audioStream, audio, p); });
    }

    ~Parts() {
        sws_freeContext(toYuv);
        av_frame_free(&picture);
        av_frame_free(&sound);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        // The output handle hangs on the file context, so it is closed before the context is
        // freed; there is no context when open failed at its first step.
        if (file) avio_closep(&file->pb);
        avformat_free_context(file);
    }
};

std::unique_ptr<AviWriter> AviWriter::open(const std::string& path, const MovieFormat& format,
                                           std::string& error) {
    auto parts = std::make_unique<Parts>();
    parts->format = format;
    if (avformat_alloc_output_context2(&parts->file, nullptr, "avi", path.c_str()) < 0) {
        error = "no AVI muxer";
        return nullptr;
    }
    const AVCodec* mjpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    parts->audio = audioEncoder(AV_CODEC_ID_PCM_S16LE, format.sampleRate);
    if (!mjpeg || !parts->audio) {
        error = "no encoders";
        return nullptr;
    }
    AVCodecContext* video = parts->video = avcodec_alloc_context3(mjpeg);
    video->width = format.width;
    video->height = format.height;
    video->pix_fmt = AV_PIX_FMT_YUVJ420P;  // full range, as Motion JPEG stores it
    video->time_base = {1, format.framesPerSecond};
    video->framerate = {format.framesPerSecond, 1};
    if (avcodec_open2(video, mjpeg, nullptr) < 0 ||
        avcodec_open2(parts->audio, parts->audio->codec, nullptr) < 0) {
        error = "no encoders";
        return nullptr;
    }
    parts->videoStream = avformat_new_stream(parts->file, nullptr);
    parts->audioStream = avformat_new_stream(parts->file, nullptr);
    avcodec_parameters_from_context(parts->videoStream->codecpar, video);
    avcodec_parameters_from_context(parts->audioStream->codecpar, parts->audio);
    parts->videoStream->time_base = video->time_base;
    parts->audioStream->time_base = {1, format.sampleRate};
    if (avio_open(&parts->file->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(parts->file, nullptr) < 0) {
        error = "cannot write " + path;
        return nullptr;
    }
    parts->opened = true;

    parts->picture = av_frame_alloc();
    parts->picture->format = video->pix_fmt;
    parts->picture->width = video->width;
    parts->picture->height = video->height;
    av_frame_get_buffer(parts->picture, 0);
    // PCM takes frames of any length, so one sound frame can cover one picture: 2205 samples at
    // 22050 Hz and 10 pictures a second.
    parts->sound = audioFrame(parts->audio, format.samplesPerFrame());
    parts->toYuv =
        sws_getContext(format.width, format.height, AV_PIX_FMT_RGB24, format.width, format.height,
                       video->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!parts->toYuv) {
        error = "no picture conversion";
        return nullptr;
    }
    return std::unique_ptr<AviWriter>(new AviWriter(std::move(parts)));
}

AviWriter::AviWriter(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

AviWriter::~AviWriter() {
    // Ends a movie the caller left unfinished. Parts is freed only after this body, so the file
    // and encoders are still there.
    if (parts_ && parts_->opened) finish();
}

bool AviWriter::addFrame(const uint8_t* rgb, const int16_t* samples) {
    Parts& p = *parts_;
    av_frame_make_writable(p.picture);
    const uint8_t* rows[1] = {rgb};
    const int strides[1] = {p.format.width * 3};
    sws_scale(p.toYuv, rows, strides, 0, p.format.height, p.picture->data, p.picture->linesize);
    p.picture->pts = p.frames;
    fillSamples(p.sound, samples, p.format.samplesPerFrame());
    // The picture's pts counts pictures, this one samples: with 2205 samples a frame, frame 3 gets
    // 6615, and 6615 / 22050 is the same 0.3 seconds as 3 / 10.
    p.sound->pts = p.frames * p.format.samplesPerFrame();
    ++p.frames;
    return p.encodeVideo(p.picture) && p.encodeAudio(p.sound);
}

std::string AviWriter::finish() {
    Parts& p = *parts_;
    if (!p.opened) return "";
    // Cleared first, so that the destructor or a second call does not write another trailer. The
    // null frames below bring out what the encoders still hold, which has to come before the
    // trailer.
    p.opened = false;
    p.encodeVideo(nullptr);
    p.encodeAudio(nullptr);
    return av_write_trailer(p.file) == 0 ? "" : "cannot finish the movie";
}

std::string encodeMp3(const std::string& path, int sampleRate,
                      const std::vector<int16_t>& samples) {
    AVCodecContext* codec = audioEncoder(AV_CODEC_ID_MP3, sampleRate);
    if (!codec || avcodec_open2(codec, codec->codec, nullptr) < 0) {
        avcodec_free_context(&codec);
        return "no MP3 encoder";
    }
    std::ofstream out(path, std::ios::binary);
    auto write = [&](const AVPacket* packet) {
        out.write(reinterpret_cast<const char*>(packet->data), packet->size);
    };
    const int frameSize = codec->frame_size;
    // The encoder takes whole frames: the last one is filled up with silence.
    std::vector<int16_t> padded(samples);
    // Rounds up to whole frames: with a frame size of 1152, 3000 samples give (3000 + 1151) / 1152
    // = 3 frames, so 3456 samples. No samples stay none, and the loop below is skipped.
    padded.resize((samples.size() + frameSize - 1) / frameSize * frameSize);
    AVFrame* frame = audioFrame(codec, frameSize);
    for (size_t at = 0; at < padded.size(); at += frameSize) {
        fillSamples(frame, padded.data() + at, frameSize);
        frame->pts = int64_t(at);
        drain(codec, frame, write);
    }
    drain(codec, nullptr, write);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    return out ? "" : "cannot write " + path;
}

AVSampleFormat firstSampleFormat(const AVCodec* codec) {
    const AVSampleFormat* formats = nullptr;
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(61, 13, 100)
    const void* configs = nullptr;
    if (avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_SAMPLE_FORMAT, 0, &configs,
                                     nullptr) >= 0) {
        formats = static_cast<const AVSampleFormat*>(configs);
    }
#else
    formats = codec->sample_fmts;
#endif
    // Without a list to choose from, 16-bit packed samples are assumed.
    return formats ? formats[0] : AV_SAMPLE_FMT_S16;
}

}  // namespace velkan::media
