/*
 * Turns a recording of raw sound into left-channel samples, then finds and measures sound in
 * stretches of them, with positions counted in samples.
 */
#include "mixed_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velkan::test {
namespace {

constexpr int kNoiseFloor = 64;

}  // namespace

MixedOutput MixedOutput::read(const std::string& path, int rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MixedOutput output;
    output.rate = rate;
    // A frame is four bytes, the left sample first; an incomplete last frame is dropped.
    for (size_t n = 0; n + 4 <= bytes.size(); n += 4) {
        // Low byte first. Going through uint8_t keeps a negative char from spreading its sign over
        // the high byte: 0x80, 0x01 gives 384.
        output.left.push_back(int16_t(uint8_t(bytes[n]) | uint8_t(bytes[n + 1]) << 8));
    }
    return output;
}

size_t MixedOutput::firstSound(size_t from) const {
    for (size_t n = from; n < left.size(); ++n) {
        if (std::abs(left[n]) > kNoiseFloor) return n;
    }
    return left.size();
}

int MixedOutput::peak(size_t from, size_t count) const {
    int loudest = 0;
    for (size_t n = from; n < std::min(left.size(), from + count); ++n) {
        loudest = std::max(loudest, std::abs(int(left[n])));
    }
    return loudest;
}

double MixedOutput::toneLevel(size_t from, size_t count, double hertz) const {
    // Tested before subtracting, as the unsigned difference would wrap when from lies past the
    // end.
    count = std::min(count, left.size() > from ? left.size() - from : 0);
    if (count == 0) return 0;
    double coefficient = 2 * std::cos(2 * M_PI * hertz / rate);
    double previous = 0, beforePrevious = 0;
    for (size_t n = from; n < from + count; ++n) {
        double next = left[n] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    double power = previous * previous + beforePrevious * beforePrevious -
                   coefficient * previous * beforePrevious;
    // A sine of amplitude A over N samples has a magnitude near A * N / 2, so 2 / N brings back A.
    // Rounding can leave power just below 0, hence the max.
    return 2 * std::sqrt(std::max(power, 0.0)) / double(count);
}

}  // namespace velkan::test
