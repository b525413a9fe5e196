#include "graphics/effects/effect_pixel_rows_avx2.h"

#if defined(__x86_64__)
#include <immintrin.h>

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

constexpr int kListLanes = kVectorBytes / sizeof(MaskRange);
static_assert(sizeof(MaskRange) == 2, "a chunk's range is one 16-bit lane");

}  // namespace

// fadeChanges on 16 ranges at a time, least in each lane's low byte and
// greatest in its high; signed compares hold, as every level is below 2^15.
__attribute__((target("avx2,bmi,bmi2"))) int listChangedChunks(uint16_t* changed,
                                                               const MaskRange* ranges, int chunks,
                                                               int32_t level,
                                                               int32_t previousLevel) {
    const __m256i oldest =
        _mm256_set1_epi16(short(std::max(previousLevel - (kMaxChannel - 1), 0) - 1));
    const __m256i newest = _mm256_set1_epi16(short(level));
    const __m256i leastBytes = _mm256_set1_epi16(kMaxChannel);
    int count = 0, c = 0;
    for (; c + kListLanes <= chunks; c += kListLanes) {
        const __m256i words = load(reinterpret_cast<const uint8_t*>(ranges + c));
        const __m256i recent = _mm256_cmpgt_epi16(_mm256_srli_epi16(words, 8), oldest);
        const __m256i early = _mm256_cmpgt_epi16(newest, _mm256_and_si256(words, leastBytes));
        const uint32_t byteBits = uint32_t(_mm256_movemask_epi8(_mm256_and_si256(recent, early)));
        for (uint32_t lanes = _pext_u32(byteBits, 0x55555555u); lanes != 0; lanes &= lanes - 1)
            changed[count++] = uint16_t(c + __builtin_ctz(lanes));
    }
    for (; c < chunks; ++c) {
        changed[count] = uint16_t(c);
        count += fadeChanges(ranges[c], level, previousLevel);
    }
    return count;
}

// T[255 - w][old] + T[w][fresh] is fresh laid over old with opacity w.
AVX2_FUNCTION void fadeChunks(uint8_t* out, const uint8_t* old, const uint8_t* fresh,
                              const uint8_t* mask, const uint16_t* changed, int changedCount,
                              int32_t level) {
    for (int i = 0; i < changedCount; ++i) {
        const size_t at = size_t(changed[i]) * kFadeChunkBytes;
        store(out + at,
              blendOver(load(fresh + at), load(old + at), fadeWeights(load(mask + at), level)));
    }
}

}  // namespace velkan::avx2
#endif
