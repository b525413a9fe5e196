/*
 * Decodes a stream of flagged tokens bit by bit into a byte vector, as the yardstick for a faster
 * decoder. Token fields are pulled from the input high bit first, and each output byte goes both
 * to the result and to the ring that later copies read. Decoding stops when the input ends or a
 * byte exceeds the capacity.
 */
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace velkan::test {

struct ReferenceDecoding {
    std::vector<uint8_t> bytes;
    bool overflowed = false;
};

// The decoder exactly as the format describes it, slow and plain: a ring
// window of 256 bytes, one input bit at a time. Window bytes 239-255 start
// as `undefinedFill`.
inline ReferenceDecoding referenceDecodeLzss(std::span<const uint8_t> input, size_t capacity,
                                             uint8_t undefinedFill = 0x20) {
    uint8_t window[256];
    for (int i = 0; i < 256; ++i) window[i] = i < 239 ? 0x20 : undefinedFill;
    unsigned r = 239;
    size_t taken = 0;
    unsigned mask = 0;
    uint8_t current = 0;
    auto bits = [&](int count, unsigned& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (mask == 0) {
                if (taken == input.size()) return false;
                current = input[taken++];
                mask = 0x80;
            }
            value = value << 1 | ((current & mask) ? 1 : 0);
            mask >>= 1;
        }
        return true;
    };
    ReferenceDecoding result;
    auto emit = [&](uint8_t c) {
        if (result.bytes.size() == capacity) return result.overflowed = true, false;
        result.bytes.push_back(c);
        window[r] = c;
        r = (r + 1) % 256;
        return true;
    };
    for (;;) {
        unsigned flag, value, count;
        if (!bits(1, flag) || !bits(8, value)) return result;
        if (flag) {
            if (!emit(uint8_t(value))) return result;
            continue;
        }
        if (!bits(4, count)) return result;
        // A count field of 0 gives two bytes and 15 gives 17. Reading and writing alternate, so a
        // copy may repeat bytes it has just written.
        for (unsigned k = 0; k < count + 2; ++k) {
            if (!emit(window[(value + k) % 256])) return result;
        }
    }
}

}  // namespace velkan::test
