#pragma once
#include <string>

// Files the desktop tests play.
namespace velkan::test {

// An MP3 file of a sine tone, mono at 44,100 Hz.
std::string encodeMp3Tone(const std::string& path, int milliseconds, int hertz);
// An AVI movie of `frames` solid red pictures at 10 a second, 64 x 48, with
// a sine tone as its sound. Empty on success, else what failed.
std::string encodeAviMovie(const std::string& path, int frames, int hertz);

// A sound file as FFmpeg's muxers and encoders write it.
struct SoundEncoding {
    const char* container;  // the muxer: "wav", "mp3", "ogg", "flac"
    const char* encoder;    // "pcm_u8", "adpcm_ms", "libmp3lame", ...
    int rate;
    int channels;
    const char* encoderOptions = "";  // "b=128000", "q=4"
    const char* muxerOptions = "";    // "write_id3v1=1"
};
// A sine tone on every channel; empty on success, else what failed.
std::string encodeTone(const std::string& path, const SoundEncoding& encoding, int milliseconds,
                       int hertz);

// How long FFmpeg's decoder plays the file, -1 when it cannot.
long long decodedLengthMs(const std::string& path);

}  // namespace velkan::test
