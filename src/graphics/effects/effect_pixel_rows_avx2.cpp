#include "graphics/effects/effect_pixel_rows_avx2.h"

#if defined(__x86_64__)
#include <algorithm>

#include "graphics/pixels/blend_avx2.h"

namespace velkan::avx2 {
namespace {

static_assert(kFadeChunkBytes == kVectorBytes);

// level - m, cut to 0..255, in saturating bytes: up to level 255 it is
// level - m or 0, past it 255 - (m - (level - 255)) or 255.
AVX2_FUNCTION __m256i fadeWeights(__m256i mask, int32_t level) {
    if (level <= kMaxChannel) {
        return _mm256_subs_epu8(_mm256_set1_epi8(char(std::max(level, 0))), mask);
    }
    const __m256i past = _mm256_set1_epi8(char(std::min(level - kMaxChannel, kMaxChannel)));
    return _mm256_xor_si256(_mm256_subs_epu8(mask, past), _mm256_set1_epi8(-1));
}

}  // namespace

// T[255 - w][old] + T[w][fresh] is fresh laid over old with opacity w.
AVX2_FUNCTION void fadeChunks(uint8_t* out, const uint8_t* old, const uint8_t* fresh,
                              const uint8_t* mask, const MaskRange* ranges, int chunks,
                              int32_t level, int32_t previousLevel) {
    for (int c = 0; c < chunks; ++c) {
        if (!fadeChanges(ranges[c], level, previousLevel)) continue;
        const size_t at = size_t(c) * kFadeChunkBytes;
        store(out + at,
              blendOver(load(fresh + at), load(old + at), fadeWeights(load(mask + at), level)));
    }
}

}  // namespace velkan::avx2
#endif
