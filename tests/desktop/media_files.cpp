/*
 * Makes short sound and movie files holding a sine tone, and measures a sound file by decoding it.
 * Two of the makers hand finished 16-bit samples to the media encoder, while encodeTone drives
 * FFmpeg itself, so that its caller picks the encoder, container, rate, channels and options. The
 * makers report failure as a message in the returned string. The measuring counts decoded samples
 * instead of trusting the length a container states, and gives -1 when it cannot decode.
 */
#include "media_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>

#include "media_encoder.h"
#include "sample_formats.h"

namespace velkan::test {
namespace {

// The peak is 0.4 of full scale, about 13106, and the wave starts at phase zero on sample 0.
std::vector<int16_t> sineTone(int64_t count, int hertz, int rate) {
    std::vector<int16_t> samples(count);
    for (int64_t n = 0; n < count; ++n)
        samples[n] = int16_t(0.4 * 32767 * std::sin(2 * M_PI * hertz * double(n) / rate));
    return samples;
}

}  // namespace

std::string encodeMp3Tone(const std::string& path, int milliseconds, int hertz) {
    constexpr int kRate = 44100;
    // The product is taken in 64 bits because 44100 times the milliseconds passes the int range
    // after about 48 seconds. 500 ms gives 22050 samples.
    return media::encodeMp3(path, kRate,
                            sineTone(int64_t(kRate) * milliseconds / 1000, hertz, kRate));
}

std::string encodeAviMovie(const std::string& path, int frames, int hertz) {
    media::MovieFormat format{64, 48};
    std::string error;
    auto movie = media::AviWriter::open(path, format, error);
    if (!movie) return error;
    std::vector<uint8_t> red(size_t(format.width) * format.height * 3, 0);
    // Sets the first byte of each three-byte pixel; the other two keep the zero they were filled
    // with.
    for (size_t at = 0; at < red.size(); at += 3) red[at] = 255;
    // The tone is made once for the whole movie, so its phase runs on from frame to frame; frame n
    // takes the slice starting at n * samplesPerFrame().
    const std::vector<int16_t> tone =
        sineTone(int64_t(frames) * format.samplesPerFrame(), hertz, format.sampleRate);
    for (int n = 0; n < frames; ++n) {
        if (!movie->addFrame(red.data(), tone.data() + n * format.samplesPerFrame()))
            return "cannot encode frame " + std::to_string(n);
    }
    return movie->finish();
}

}  // namespace velkan::test

namespace velkan::test {
namespace {

// Options written "key=value:key=value".
AVDictionary* optionsOf(const char* text) {
    // Stays null when the text holds no pairs, which FFmpeg takes as an empty dictionary. The
    // caller frees the result.
    AVDictionary* options = nullptr;
    av_dict_parse_string(&options, text, "=", ":", 0);
    return options;
}

// One sample of the tone in the frame's format, on every channel.
void putSample(AVFrame* frame, int at, double value) {
    auto format = AVSampleFormat(frame->format);
    int channels = frame->ch_layout.nb_channels;
    bool planar = av_sample_fmt_is_planar(format);
    for (int channel = 0; channel < channels; ++channel) {
        // Planar formats give each channel its own plane; packed ones interleave all channels in
        // the first. In packed stereo, sample 5 of channel 1 lands at index 11.
        uint8_t* plane = frame->data[planar ? channel : 0];
        int index = planar ? at : at * channels + channel;
        // Reducing the format to its packed twin lets one case serve both layouts, as the index
        // already accounts for the difference.
        switch (av_get_packed_sample_fmt(format)) {
            case AV_SAMPLE_FMT_U8:
                // Unsigned samples rest at 128, so silence is 128 and a value of 0.4 becomes 179.
                plane[index] = uint8_t(128 + std::lround(value * 127));
                break;
            case AV_SAMPLE_FMT_S16:
                reinterpret_cast<int16_t*>(plane)[index] = int16_t(std::lround(value * 32767));
                break;
            case AV_SAMPLE_FMT_S32:
                reinterpret_cast<int32_t*>(plane)[index] =
                    int32_t(std::lround(value * 2147483647.0));
                break;
            case AV_SAMPLE_FMT_FLT:
                reinterpret_cast<float*>(plane)[index] = float(value);
                break;
            case AV_SAMPLE_FMT_DBL:
                reinterpret_cast<double*>(plane)[index] = value;
                break;
            default:
                break;
        }
    }
}

}  // namespace

std::string encodeTone(const std::string& path, const SoundEncoding& encoding, int milliseconds,
                       int hertz) {
    const AVCodec* codec = avcodec_find_encoder_by_name(encoding.encoder);
    if (!codec) return std::string("no encoder ") + encoding.encoder;
    AVFormatContext* muxer = nullptr;
    avformat_alloc_output_context2(&muxer, nullptr, encoding.container, path.c_str());
    if (!muxer) return std::string("no muxer ") + encoding.container;
    // A title, so that the file has tags to write.
    av_dict_set(&muxer->metadata, "title", "tone", 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = encoding.rate;
    av_channel_layout_default(&context->ch_layout, encoding.channels);
    context->sample_fmt = media::firstSampleFormat(codec);
    // One tick is one sample, which lets a frame's pts be simply the index of its first sample.
    context->time_base = {1, encoding.rate};
    // Such containers keep the codec's setup data in their header, and the encoder must know this
    // before it is opened.
    if (muxer->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* encoderOptions = optionsOf(encoding.encoderOptions);
    int opened = avcodec_open2(context, codec, &encoderOptions);
    av_dict_free(&encoderOptions);
    AVStream* stream = avformat_new_stream(muxer, nullptr);
    std::string error;
    AVDictionary* muxerOptions = optionsOf(encoding.muxerOptions);
    // The parameters are copied only after opening, since opening fills in such things as the
    // setup data.
    if (opened < 0 || avcodec_parameters_from_context(stream->codecpar, context) < 0) {
        error = "cannot open the encoder";
    } else if (stream->time_base = context->time_base;
               avio_open(&muxer->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
               avformat_write_header(muxer, &muxerOptions) < 0) {
        error = "cannot write " + path;
    }
    av_dict_free(&muxerOptions);
    if (error.empty()) {
        AVPacket* packet = av_packet_alloc();
        // An encoder may hold frames back, so one frame can yield no packet or several; the loop
        // takes whatever is ready. A null frame flushes the rest.
        auto drain = [&](const AVFrame* frame) {
            avcodec_send_frame(context, frame);
            while (avcodec_receive_packet(context, packet) == 0) {
                // Writing the header may change the stream's time base. In a container counting
                // milliseconds, pts 1024 at 48000 Hz becomes 21.
                av_packet_rescale_ts(packet, context->time_base, stream->time_base);
                packet->stream_index = 0;
                // This call takes over the packet's data and leaves the packet blank, ready for
                // the next receive.
                av_interleaved_write_frame(muxer, packet);
            }
        };
        const int64_t total = int64_t(encoding.rate) * milliseconds / 1000;
        // A frame size of 0 means the encoder accepts any count, so 1024 is used.
        const int frameSize = context->frame_size > 0 ? context->frame_size : 1024;
        AVFrame* frame = av_frame_alloc();
        for (int64_t at = 0; at < total; at += frameSize) {
            // These fields are set anew each round because av_frame_unref clears them, and
            // av_frame_get_buffer needs them to size the buffer.
            frame->format = context->sample_fmt;
            av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
            frame->sample_rate = encoding.rate;
            // An encoder that takes whole frames only gets the last one filled
            // up with silence.
            bool shortLast = codec->capabilities &
                             (AV_CODEC_CAP_VARIABLE_FRAME_SIZE | AV_CODEC_CAP_SMALL_LAST_FRAME);
            // With 4410 samples in frames of 1024, the fifth frame holds 314, or is kept at 1024
            // with 710 silent ones.
            frame->nb_samples =
                int(shortLast || context->frame_size == 0 ? std::min<int64_t>(frameSize, total - at)
                                                          : frameSize);
            av_frame_get_buffer(frame, 0);
            for (int n = 0; n < frame->nb_samples; ++n) {
                double t = double(at + n) / encoding.rate;
                putSample(frame, n, at + n < total ? 0.4 * std::sin(2 * M_PI * hertz * t) : 0);
            }
            frame->pts = at;
            drain(frame);
            av_frame_unref(frame);
        }
        // The flush must come before the trailer, after which no packet can be written.
        drain(nullptr);
        av_frame_free(&frame);
        av_packet_free(&packet);
        if (av_write_trailer(muxer) < 0) error = "cannot finish " + path;
        avio_closep(&muxer->pb);
    }
    avcodec_free_context(&context);
    avformat_free_context(muxer);
    return error;
}

long long decodedLengthMs(const std::string& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return -1;
    avformat_find_stream_info(format, nullptr);
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const AVCodec* codec =
        stream < 0 ? nullptr : avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    // Stays -1 until a decoder is open, which tells a failure from a file that decodes to no
    // samples.
    long long samples = -1;
    if (context) context->pkt_timebase = format->streams[stream]->time_base;
    if (context && avcodec_parameters_to_context(context, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0) {
        samples = 0;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        // nb_samples counts per channel, so the channel count does not affect the length.
        auto drain = [&] {
            while (avcodec_receive_frame(context, frame) == 0) samples += frame->nb_samples;
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
                drain();
            av_packet_unref(packet);
        }
        // A null packet makes the decoder give up the frames it still holds.
        avcodec_send_packet(context, nullptr);
        drain();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    // Read after decoding, since a decoder may correct the rate the container gave, and before the
    // context is freed.
    long long rate = context ? context->sample_rate : 0;
    avcodec_free_context(&context);
    avformat_close_input(&format);
    // Rounds down to whole milliseconds: 22050 samples at 44100 Hz give 500.
    return samples < 0 || rate == 0 ? -1 : samples * 1000 / rate;
}

}  // namespace velkan::test
