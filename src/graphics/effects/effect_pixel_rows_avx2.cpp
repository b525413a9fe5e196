#include "graphics/effects/effect_pixel_rows_avx2.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>

#include "graphics/pixels/blend_avx2.h"

namespace velkan::avx2 {
namespace {

static_assert(kFadeChunkBytes == kVectorBytes && kAlternateChunkBytes == kVectorBytes);

// Each lane's pairs with one of their bytes twice in every word: the words
// v * 257 that weighHalf takes, old (`second` 0) or new.
AVX2_FUNCTION __m256i doubled(__m256i pairs, int second) {
    const __m128i lane = _mm_setr_epi8(0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12, 14, 14);
    const __m128i which = _mm_add_epi8(lane, _mm_set1_epi8(char(second)));
    return _mm256_shuffle_epi8(pairs, _mm256_broadcastsi128_si256(which));
}

// A word of pairs becomes the blend of its two bytes in the word's byte of
// the parity; the window keeps its other byte.
template <int Parity>
AVX2_FUNCTION void blendAlternate(uint8_t* out, const uint8_t* pairs, int chunks, uint8_t level) {
    const __m256i oldWeight = _mm256_set1_epi16(short((kMaxChannel - level) * 256 + 1));
    const __m256i newWeight = _mm256_set1_epi16(short(level * 256 + 1));
    const __m256i renewed = _mm256_set1_epi16(short(0xff << (8 * Parity)));
    for (int c = 0; c < chunks; ++c) {
        const size_t at = size_t(c) * kVectorBytes;
        const __m256i p = load(pairs + at);
        __m256i blended = _mm256_add_epi16(weighHalf(doubled(p, 0), oldWeight),
                                           weighHalf(doubled(p, 1), newWeight));
        if (Parity == 1) blended = _mm256_slli_epi16(blended, 8);
        store(out + at, _mm256_blendv_epi8(load(out + at), blended, renewed));
    }
}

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

AVX2_FUNCTION void blendAlternateChunks(uint8_t* out, const uint8_t* pairs, int chunks, int parity,
                                        uint8_t level) {
    if (parity == 0) {
        blendAlternate<0>(out, pairs, chunks, level);
    } else {
        blendAlternate<1>(out, pairs, chunks, level);
    }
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
