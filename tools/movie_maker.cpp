// Makes an AVI movie from raw pictures and sound, for games' authors and the
// demo's generator.
//
//   velkan-make-movie WIDTH HEIGHT FPS FRAMES SOUND MOVIE
//
// FRAMES holds the pictures one after another, WIDTH × HEIGHT pixels of 3
// bytes (red, green, blue), rows top down. SOUND holds 16-bit little-endian
// mono samples at 22,050 Hz; it is cut or filled with silence to the
// pictures' length.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "media_encoder.h"

using namespace velkan;

namespace {

std::vector<char> wholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int positive(const char* text, const char* what) {
    int value = std::atoi(text);
    if (value <= 0 || value > 4096) throw std::runtime_error(std::string("bad ") + what);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: velkan-make-movie WIDTH HEIGHT FPS FRAMES SOUND MOVIE\n";
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);  // not the encoders' chatter, only their failures
    try {
        media::MovieFormat format;
        format.width = positive(argv[1], "width");
        format.height = positive(argv[2], "height");
        format.framesPerSecond = positive(argv[3], "frame rate");
        const std::vector<char> pictures = wholeFile(argv[4]);
        const std::vector<char> soundBytes = wholeFile(argv[5]);

        const size_t pictureBytes = size_t(format.width) * format.height * 3;
        const size_t frames = pictures.size() / pictureBytes;
        if (frames == 0 || pictures.size() % pictureBytes != 0)
            throw std::runtime_error(std::string(argv[4]) + ": not whole pictures of that size");
        std::vector<int16_t> sound(frames * format.samplesPerFrame(), 0);
        for (size_t n = 0; n < sound.size() && 2 * n + 1 < soundBytes.size(); ++n)
            sound[n] = int16_t(uint8_t(soundBytes[2 * n]) | (uint8_t(soundBytes[2 * n + 1]) << 8));

        std::string error;
        auto movie = media::AviWriter::open(argv[6], format, error);
        if (!movie) throw std::runtime_error(error);
        for (size_t n = 0; n < frames; ++n) {
            if (!movie->addFrame(
                    reinterpret_cast<const uint8_t*>(pictures.data()) + n * pictureBytes,
                    sound.data() + n * format.samplesPerFrame())) {
                throw std::runtime_error("frame " + std::to_string(n) + " cannot be encoded");
            }
        }
        error = movie->finish();
        if (!error.empty()) throw std::runtime_error(error);
    } catch (const std::exception& error) {
        std::cerr << "velkan-make-movie: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
