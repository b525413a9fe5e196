#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Movies and MP3 files made with FFmpeg's own encoders: the demo's movie and
// the files the desktop tests play.
namespace velkan::media {

struct MovieFormat {
    int width = 0;
    int height = 0;
    int framesPerSecond = 10;
    int sampleRate = 22050;  // mono sound beside the pictures

    int samplesPerFrame() const { return sampleRate / framesPerSecond; }
};

// Writes an AVI file (Motion JPEG pictures, 16-bit PCM sound) one frame at a
// time; each frame brings its picture and the sound heard while it shows.
class AviWriter {
public:
    // Null, with `error` saying why, when the file or an encoder can't open.
    static std::unique_ptr<AviWriter> open(const std::string& path, const MovieFormat& format,
                                           std::string& error);
    ~AviWriter();

    // `rgb`: width × height pixels, 3 bytes each, rows top down;
    // `samples`: format.samplesPerFrame() of them.
    bool addFrame(const uint8_t* rgb, const int16_t* samples);
    // Empty on success, else what failed.
    std::string finish();

    struct Parts;

private:
    explicit AviWriter(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

// An MP3 file of mono 16-bit samples. Empty on success, else what failed.
std::string encodeMp3(const std::string& path, int sampleRate, const std::vector<int16_t>& samples);

}  // namespace velkan::media
