#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What SDL's disk driver wrote: 16-bit stereo frames, as a player hears them.
namespace velkan::test {

struct MixedOutput {
    std::vector<int16_t> left;  // the left channel
    int rate = 44100;

    static MixedOutput read(const std::string& path, int rate);
    size_t at(double seconds) const { return size_t(seconds * rate); }
    // The first sample louder than the noise floor, or left.size().
    size_t firstSound(size_t from = 0) const;
    int peak(size_t from, size_t count) const;
    // The amplitude of the tone at `hertz` in the stretch (Goertzel).
    double toneLevel(size_t from, size_t count, double hertz) const;
};

}  // namespace velkan::test
