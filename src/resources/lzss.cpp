#include "resources/lzss.h"

#include <bit>
#include <cstring>

#include "base/big_endian.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

// The window is the last 256 bytes written, so a position in it is a
// distance back into the output; before the output is 256 bytes long,
// distances may reach into the window's initial fill. Bytes 239-255 of the
// window are undefined before they are written; they read as the fill too.
//
// Bits are kept left-aligned in a 64-bit buffer: the top `count` bits are the
// stream's next bits, and whatever lies below them is either zero or the true
// next bits of the input, so refilling may OR the same byte in again.
class LzssDecoder {
public:
    LzssDecoder(std::span<const uint8_t> input, std::span<uint8_t> output)
        : in_(input.data()),
          inEnd_(input.data() + input.size()),
          outStart_(output.data()),
          out_(output.data()),
          outEnd_(output.data() + output.size()) {}

    LzssResult run() {
        for (;;) {
            if (fastRunPossible()) {
                fastRun();
                continue;
            }
            Step step = carefulStep();
            if (step != Step::Continue) return {size_t(out_ - outStart_), step == Step::Full};
        }
    }

private:
    enum class Step { Continue, End, Full };

    // Four tokens after one refill: 56 bits hold four of at most 13 bits.
    static constexpr int kTokensPerRun = 4;
    // A fast token writes up to 24 bytes from its start, whatever its length.
    static constexpr ptrdiff_t kFastTokenSpan = 24;
    static constexpr ptrdiff_t kFastRunSpan = kTokensPerRun * kFastTokenSpan;

    bool fastRunPossible() const {
        return inEnd_ - in_ >= 8 && outEnd_ - out_ >= kFastRunSpan &&
               out_ - outStart_ >= ptrdiff_t(kLzssWindowSize);
    }

    // Distance back from the next output byte to window position p.
    size_t distanceTo(unsigned position) const {
        size_t writePosition = kLzssStartPosition + size_t(out_ - outStart_);
        return ((writePosition - position - 1) & (kLzssWindowSize - 1)) + 1;
    }

    void consume(unsigned n) {
        bits_ <<= n;
        count_ -= n;
    }

    void fastRun() {
        bits_ |= readBigEndian64(in_) >> count_;
        in_ += (63 - count_) >> 3;
        count_ |= 56;
        for (int i = 0; i < kTokensPerRun; ++i) fastToken();
    }

    void fastToken() {
        if (int64_t(bits_) < 0) {
            *out_++ = uint8_t(bits_ >> 55);
            consume(kLzssLiteralBits);
            return;
        }
        unsigned position = unsigned(bits_ >> 55) & 0xFF;
        unsigned length = (unsigned(bits_ >> 51) & 0xF) + kLzssMinCopy;
        consume(kLzssCopyBits);
        copyFast(distanceTo(position));
        out_ += length;
    }

    static void copy8(uint8_t* to, const uint8_t* from) { std::memcpy(to, from, 8); }

    // Writes 24 bytes of which the copy's length (at most 17) count; the rest
    // is overwritten by later tokens before anything reads it. Every 8-byte
    // piece reads only bytes already final.
    void copyFast(size_t distance) {
        uint8_t* to = out_;
        if (distance < 8) return copyPattern(to, distance);
        const uint8_t* from = to - distance;
        copy8(to, from);
        copy8(to + 8, from + 8);
        copy8(to + 16, from + 16);
    }

    // A distance below 8 repeats the last `distance` bytes. The pattern is
    // built in a register: a multiplication lays copies of it side by side
    // (they never overlap, so nothing carries), and the words at bytes 8 and
    // 16 are that word rotated by 8 and 16 modulo the distance.
    static void copyPattern(uint8_t* to, size_t distance) {
        if constexpr (std::endian::native != std::endian::little) {
            for (int i = 0; i < 24; ++i) to[i] = to[i - ptrdiff_t(distance)];
            return;
        }
        static constexpr unsigned kPhase8[8] = {0, 0, 0, 2, 0, 3, 2, 1};
        static constexpr unsigned kPhase16[8] = {0, 0, 0, 1, 0, 1, 4, 2};
        static constexpr uint64_t kRepeat[8] = {0,
                                                0x0101010101010101,
                                                0x0001000100010001,
                                                0x0001000001000001,
                                                0x0000000100000001,
                                                0x0000010000000001,
                                                0x0001000000000001,
                                                0x0100000000000001};
        uint64_t word;
        std::memcpy(&word, to - distance, 8);
        unsigned bits = unsigned(distance) * 8;
        word = (word & ((uint64_t(1) << bits) - 1)) * kRepeat[distance];
        auto rotated = [&](unsigned phase) {
            return (word >> (phase * 8)) | (word << (bits - phase * 8));
        };
        uint64_t second = rotated(kPhase8[distance]);
        uint64_t third = rotated(kPhase16[distance]);
        std::memcpy(to, &word, 8);
        std::memcpy(to + 8, &second, 8);
        std::memcpy(to + 16, &third, 8);
    }

    void refillCarefully() {
        while (count_ <= 56 && in_ < inEnd_) {
            bits_ |= uint64_t(*in_++) << (56 - count_);
            count_ += 8;
        }
    }

    Step put(uint8_t byte) {
        if (out_ == outEnd_) return Step::Full;
        *out_++ = byte;
        return Step::Continue;
    }

    // One token with every bound checked, for the start and the end.
    Step carefulStep() {
        refillCarefully();
        if (count_ < 1) return Step::End;
        if (int64_t(bits_) < 0) {
            if (count_ < kLzssLiteralBits) return Step::End;
            uint8_t literal = uint8_t(bits_ >> 55);
            consume(kLzssLiteralBits);
            return put(literal);
        }
        if (count_ < kLzssCopyBits) return Step::End;
        unsigned position = unsigned(bits_ >> 55) & 0xFF;
        unsigned length = (unsigned(bits_ >> 51) & 0xF) + kLzssMinCopy;
        consume(kLzssCopyBits);
        size_t distance = distanceTo(position);
        for (unsigned k = 0; k < length; ++k) {
            ptrdiff_t from = (out_ - outStart_) - ptrdiff_t(distance);
            if (put(from < 0 ? kLzssWindowFill : outStart_[from]) == Step::Full) return Step::Full;
        }
        return Step::Continue;
    }

    const uint8_t* in_;
    const uint8_t* const inEnd_;
    uint8_t* const outStart_;
    uint8_t* out_;
    uint8_t* const outEnd_;
    uint64_t bits_ = 0;
    unsigned count_ = 0;
};

}  // namespace

LzssResult decodeLzss(std::span<const uint8_t> input, std::span<uint8_t> output) {
    return LzssDecoder(input, output).run();
}

uint64_t lzssOutputBound(uint64_t inputLength) {
    uint64_t bits = inputLength * 8;
    return bits / kLzssCopyBits * kLzssMaxCopy + 1;
}

}  // namespace velkan
