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

// blendWeight in 16-bit arithmetic, which vectorises twice as wide: for
// x = a * b <= 255 * 255, (x + 1 + x / 256) / 256 is floor(x / 255).
constexpr uint8_t weigh(uint8_t a, uint8_t b) {
    uint16_t x = uint16_t(a * b);
    return uint8_t(uint16_t(x + 1 + (x >> 8)) >> 8);
}

constexpr bool weighIsBlendWeight() {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            if (weigh(uint8_t(a), uint8_t(b)) != blendWeight(uint8_t(a), uint8_t(b))) return false;
        }
    }
    return true;
}
static_assert(weighIsBlendWeight());

}  // namespace

// Two bytes at a time as one 16-bit word, the byte of the parity blended in
// its half: no shuffles, so every lane does useful work.
ROW_FUNCTION void blendAlternateBytes(uint8_t* __restrict out, const uint8_t* __restrict old,
                                      const uint8_t* __restrict fresh, int bytes, int parity,
                                      uint8_t level) {
    const uint8_t oldWeight = uint8_t(kMaxChannel - level);
    const int shift = 8 * parity;
    const uint16_t kept = uint16_t(0xff00u >> shift);
    const int words = bytes / 2;
    for (int j = 0; j < words; ++j) {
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
    for (int i = 0; i < bytes; ++i) {
        int16_t delta = int16_t(top - int16_t(mask[i]));
        uint8_t weight = uint8_t(std::clamp<int16_t>(delta, 0, kMaxChannel));
        out[i] = uint8_t(weigh(old[i], uint8_t(kMaxChannel - weight)) + weigh(fresh[i], weight));
    }
}

}  // namespace velkan
