/*
 * Fades rows from an old picture to a new one under a mask, 64 bytes per blend, on processors with
 * AVX-512. The mask ranges of a row are first turned into a list of chunk indices, and the fade
 * then joins two listed 32-byte chunks into one vector, blends them and writes each half back to
 * its place. Listing needs a processor feature that fading does not, so a list made by another
 * implementation serves the fade just as well.
 */
#include "graphics/effects/effect_pixel_rows_avx512.h"

#if defined(__x86_64__)
#include <algorithm>
#include <array>

#include "graphics/effects/effect_pixel_rows.h"
#include "graphics/pixels/blend_avx512.h"

namespace velkan::avx512 {
namespace {

// level - m, cut to 0..255, as the AVX2 fade computes it.
AVX512_FUNCTION __m512i fadeWeights(__m512i mask, int32_t level) {
    if (level <= kMaxChannel) {
        return _mm512_subs_epu8(_mm512_set1_epi8(char(std::max(level, 0))), mask);
    }
    // At level 300, past is 45: a mask byte of 100 leaves 55, which the inversion turns into 200,
    // or 300 - 100. A mask byte of 20 saturates to 0 and gives the full weight 255.
    const __m512i past = _mm512_set1_epi8(char(std::min(level - kMaxChannel, kMaxChannel)));
    return _mm512_xor_si512(_mm512_subs_epu8(mask, past), _mm512_set1_epi8(-1));
}

constexpr int kListLanes = 32;
static_assert(sizeof(MaskRange) == 2, "a chunk's range is one 16-bit lane");

constexpr std::array<uint16_t, kListLanes> kLaneIndices = [] {
    std::array<uint16_t, kListLanes> indices{};
    for (int i = 0; i < kListLanes; ++i) indices[size_t(i)] = uint16_t(i);
    return indices;
}();

}  // namespace

// Must be true before listChangedChunks is called, as its compress instruction on 16-bit lanes
// belongs to VBMI2. The answer for that feature is asked once and kept.
bool listsChunks() {
    static const bool hasCompress = __builtin_cpu_supports("avx512vbmi2");
    return supported() && hasCompress;
}

// fadeChanges on each lane, least in its low byte and greatest in its high;
// the last lanes past the row are loaded as nothing and never listed.
__attribute__((target("avx512f,avx512bw,avx512vbmi2"))) int listChangedChunks(
    uint16_t* changed, const MaskRange* ranges, int chunks, int32_t level, int32_t previousLevel) {
    // Clamped at 0 because the compares below are unsigned: a previous level of 0 would give -254,
    // which reads as 65282, and no lane would pass.
    const __m512i oldest = _mm512_set1_epi16(short(std::max(previousLevel - (kMaxChannel - 1), 0)));
    const __m512i newest = _mm512_set1_epi16(short(level));
    const __m512i leastBytes = _mm512_set1_epi16(kMaxChannel);
    const __m512i lanesAhead = _mm512_set1_epi16(kListLanes);
    __m512i indices = _mm512_loadu_si512(kLaneIndices.data());
    int count = 0;
    for (int c = 0; c < chunks; c += kListLanes) {
        const int lanes = std::min(kListLanes, chunks - c);
        // Shifted in 64 bits, since a full block shifts by 32, which a 32-bit value does not
        // allow. Five remaining lanes give the mask 0x1F.
        const __mmask32 inRow = __mmask32((uint64_t(1) << lanes) - 1);
        const __m512i words = _mm512_maskz_loadu_epi16(inRow, ranges + c);
        const __mmask32 recent =
            _mm512_mask_cmpge_epu16_mask(inRow, _mm512_srli_epi16(words, 8), oldest);
        // Taking recent as its input mask makes this the conjunction of all three conditions: in
        // the row, recent enough and early enough.
        const __mmask32 changes =
            _mm512_mask_cmplt_epu16_mask(recent, _mm512_and_si512(words, leastBytes), newest);
        const int listed = __builtin_popcount(changes);
        // Compressing moves the indices of the changed lanes to the front in order, and the store
        // writes only those, so nothing past the final count is touched in the list.
        _mm512_mask_storeu_epi16(changed + count, __mmask32((uint64_t(1) << listed) - 1),
                                 _mm512_maskz_compress_epi16(changes, indices));
        count += listed;
        // Keeps each lane holding its own chunk index: 0 to 31 in the first block, 32 to 63 in the
        // next.
        indices = _mm512_add_epi16(indices, lanesAhead);
    }
    return count;
}

AVX512_FUNCTION int fadeChunkPairs(uint8_t* out, const uint8_t* old, const uint8_t* fresh,
                                   const uint8_t* mask, const uint16_t* changed, int changedCount,
                                   int32_t level) {
    // Rounds down to an even count: of 7 listed chunks 6 are faded here, and the returned 6 tells
    // the caller where to go on.
    const int paired = changedCount / 2 * 2;
    for (int i = 0; i < paired; i += 2) {
        // The two chunks of a pair need not be neighbours in the row, hence separate offsets for
        // loading and storing.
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
