#pragma once
#include <string>

// Files the desktop tests play.
namespace velkan::test {

// An MP3 file of a sine tone, mono at 44,100 Hz.
std::string encodeMp3Tone(const std::string& path, int milliseconds, int hertz);
// An AVI movie of `frames` solid red pictures at 10 a second, 64 x 48, with
// a sine tone as its sound. Empty on success, else what failed.
std::string encodeAviMovie(const std::string& path, int frames, int hertz);

}  // namespace velkan::test
