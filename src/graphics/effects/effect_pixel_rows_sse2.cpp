/*
 * Fades the listed chunks of a row under a mask with 16-byte vectors. Each byte's weight comes
 * from its mask byte and the level, and blendOver lays the new bytes over the old with it.
 */
#include "graphics/effects/effect_pixel_rows_sse2.h"

#if defined(__x86_64__)
#include <emmintrin.h>

#include <algorithm>

#include "graphics/pixels/blend_sse2.h"

namespace velkan::sse2 {
namespace {

constexpr int kVectorBytes = 16;
static_assert(kFadeChunkBytes == 2 * kVectorBytes);

__m128i load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void store(uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// level - m, cut to 0..255, as the AVX2 fade computes it.
__m128i fadeWeights(__m128i mask, int32_t level) {
    // At level 100 a mask byte of 30 gives weight 70, while one of 120 saturates to 0 and keeps
    // the old byte.
    if (level <= kMaxChannel) return _mm_subs_epu8(_mm_set1_epi8(char(std::max(level, 0))), mask);
    const __m128i past = _mm_set1_epi8(char(std::min(level - kMaxChannel, kMaxChannel)));
    return _mm_xor_si128(_mm_subs_epu8(mask, past), _mm_set1_epi8(-1));
}

}  // namespace

void fadeChunks(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int32_t level) {
    for (int i = 0; i < changedCount; ++i) {
        const size_t chunk = size_t(changed[i]) * kFadeChunkBytes;
        // Two vectors make up one 32-byte chunk, which the assertion on kFadeChunkBytes
        // guarantees.
        for (size_t at = chunk; at < chunk + kFadeChunkBytes; at += kVectorBytes) {
            store(out + at,
                  blendOver(load(fresh + at), load(old + at), fadeWeights(load(mask + at), level)));
        }
    }
}

}  // namespace velkan::sse2
#endif
