#include "graphics/effects/effect_pixel_rows_avx512.h"

#if defined(__x86_64__)
#include <algorithm>

#include "graphics/effects/effect_pixel_rows.h"
#include "graphics/pixels/blend_avx512.h"

namespace velkan::avx512 {
namespace {

// level - m, cut to 0..255, as the AVX2 fade computes it.
AVX512_FUNCTION __m512i fadeWeights(__m512i mask, int32_t level) {
    if (level <= kMaxChannel) {
        return _mm512_subs_epu8(_mm512_set1_epi8(char(std::max(level, 0))), mask);
    }
    const __m512i past = _mm512_set1_epi8(char(std::min(level - kMaxChannel, kMaxChannel)));
    return _mm512_xor_si512(_mm512_subs_epu8(mask, past), _mm512_set1_epi8(-1));
}

}  // namespace

AVX512_FUNCTION int fadeChunkPairs(uint8_t* out, const uint8_t* old, const uint8_t* fresh,
                                   const uint8_t* mask, const uint16_t* changed, int changedCount,
                                   int32_t level) {
    const int paired = changedCount / 2 * 2;
    for (int i = 0; i < paired; i += 2) {
        const size_t first = size_t(changed[i]) * kFadeChunkBytes;
        const size_t second = size_t(changed[i + 1]) * kFadeChunkBytes;
        const __m512i weights = fadeWeights(loadTwo(mask + first, mask + second), level);
        storeTwo(out + first, out + second,
                 blendOver(loadTwo(fresh + first, fresh + second),
                           loadTwo(old + first, old + second), weights));
    }
    return paired;
}

}  // namespace velkan::avx512
#endif
