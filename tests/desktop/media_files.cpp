/*
 * Builds media files by handing a generated sine tone to the encoders; the movie also sends one
 * picture again for every frame.
 */
#include "media_files.h"

#include <cmath>

#include "media_encoder.h"

namespace velkan::test {
namespace {

// At 0.4 of full scale the samples peak near 13106, well clear of clipping.
std::vector<int16_t> sineTone(int64_t count, int hertz, int rate) {
    std::vector<int16_t> samples(count);
    for (int64_t n = 0; n < count; ++n)
        samples[n] = int16_t(0.4 * 32767 * std::sin(2 * M_PI * hertz * double(n) / rate));
    return samples;
}

}  // namespace

std::string encodeMp3Tone(const std::string& path, int milliseconds, int hertz) {
    constexpr int kRate = 44100;
    // The product is taken in 64 bits: 44100 * milliseconds passes the int range after about 48
    // seconds.
    return media::encodeMp3(path, kRate,
                            sineTone(int64_t(kRate) * milliseconds / 1000, hertz, kRate));
}

std::string encodeAviMovie(const std::string& path, int frames, int hertz) {
    media::MovieFormat format{64, 48};
    std::string error;
    auto movie = media::AviWriter::open(path, format, error);
    if (!movie) return error;
    std::vector<uint8_t> red(size_t(format.width) * format.height * 3, 0);
    for (size_t at = 0; at < red.size(); at += 3) red[at] = 255;
    // One tone spans the whole movie and frame n takes its n-th stretch, so the sine has no break
    // between frames.
    const std::vector<int16_t> tone =
        sineTone(int64_t(frames) * format.samplesPerFrame(), hertz, format.sampleRate);
    for (int n = 0; n < frames; ++n) {
        if (!movie->addFrame(red.data(), tone.data() + n * format.samplesPerFrame()))
            return "cannot encode frame " + std::to_string(n);
    }
    return movie->finish();
}

}  // namespace velkan::test
