#include "graphics/effect_pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/blend_table.h"

// Plain loops for the compiler's vectoriser; on x86-64 each also gets an
// AVX2 version, chosen at run time when the processor has it.
#if defined(__x86_64__)
#define ROW_FUNCTION __attribute__((target_clones("avx2", "default")))
#else
#define ROW_FUNCTION
#endif

namespace velkan {

namespace {

constexpr int kWordLanes = 16;
using Bytes = uint8_t __attribute__((vector_size(kWordLanes)));
using Words = uint16_t __attribute__((vector_size(2 * kWordLanes)));
using SignedWords = int16_t __attribute__((vector_size(2 * kWordLanes)));

}  // namespace

// Two bytes at a time as one 16-bit word, the byte of the parity blended in
// its half: no shuffles, so every lane does useful work. The words are
// written as vectors: the vectoriser would widen the variable shift to
// 32-bit lanes. Leftover words take the scalar path.
ROW_FUNCTION void blendAlternateBytes(uint8_t* __restrict out, const uint8_t* __restrict old,
                                      const uint8_t* __restrict fresh, int bytes, int parity,
                                      uint8_t level) {
    const uint8_t oldWeight = uint8_t(kMaxChannel - level);
    const int shift = 8 * parity;
    const uint16_t kept = uint16_t(0xff00u >> shift);
    const int words = bytes / 2;
    int j = 0;
    for (; j + kWordLanes <= words; j += kWordLanes) {
        Words o, f, w;
        std::memcpy(&o, old + 2 * j, sizeof o);
        std::memcpy(&f, fresh + 2 * j, sizeof f);
        std::memcpy(&w, out + 2 * j, sizeof w);
        Words x = ((o >> shift) & kMaxChannel) * oldWeight;
        Words y = ((f >> shift) & kMaxChannel) * level;
        x = (x + 1 + (x >> 8)) >> 8;  // floor(x / 255), as weigh does it
        y = (y + 1 + (y >> 8)) >> 8;
        w = (w & kept) | ((x + y) << shift);
        std::memcpy(out + 2 * j, &w, sizeof w);
    }
    for (; j < words; ++j) {
        uint16_t o, f, w;
        std::memcpy(&o, old + 2 * j, 2);
        std::memcpy(&f, fresh + 2 * j, 2);
        std::memcpy(&w, out + 2 * j, 2);
        uint16_t blended =
            uint16_t(weigh(uint8_t(o >> shift), oldWeight) + weigh(uint8_t(f >> shift), level));
        w = uint16_t((w & kept) | (blended << shift));
        std::memcpy(out + 2 * j, &w, 2);
    }
    const int last = bytes - 1;
    if (bytes % 2 == 1 && last % 2 == parity) {
        out[last] = uint8_t(weigh(old[last], oldWeight) + weigh(fresh[last], level));
    }
}

ROW_FUNCTION void fadeByMask(uint8_t* __restrict out, const uint8_t* __restrict old,
                             const uint8_t* __restrict fresh, const uint8_t* __restrict mask,
                             int bytes, int32_t level) {
    const int16_t top = int16_t(level);
    int i = 0;
    for (; i + kWordLanes <= bytes; i += kWordLanes) {
        Bytes o, f, m;
        std::memcpy(&o, old + i, sizeof o);
        std::memcpy(&f, fresh + i, sizeof f);
        std::memcpy(&m, mask + i, sizeof m);
        SignedWords delta = top - __builtin_convertvector(m, SignedWords);
        delta = delta < 0 ? 0 : delta;
        const Words weight = Words(delta > kMaxChannel ? kMaxChannel : delta);
        Words x = __builtin_convertvector(o, Words) * (kMaxChannel - weight);
        Words y = __builtin_convertvector(f, Words) * weight;
        x = (x + 1 + (x >> 8)) >> 8;  // floor(x / 255), as weigh does it
        y = (y + 1 + (y >> 8)) >> 8;
        const Bytes blended = __builtin_convertvector(x + y, Bytes);
        std::memcpy(out + i, &blended, sizeof blended);
    }
    for (; i < bytes; ++i) {
        int16_t delta = int16_t(top - int16_t(mask[i]));
        uint8_t weight = uint8_t(std::clamp<int16_t>(delta, 0, kMaxChannel));
        out[i] = uint8_t(weigh(old[i], uint8_t(kMaxChannel - weight)) + weigh(fresh[i], weight));
    }
}

}  // namespace velkan
