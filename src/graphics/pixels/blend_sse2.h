#pragma once
// blend_avx2's blend on 16-byte vectors, in the instructions every x86-64
// processor has: the baseline and the v2 paths blend with it.
#if defined(__x86_64__)
#include <emmintrin.h>

namespace velkan::sse2 {

// T[v][w] in the words of one unpacked half: values v * 257, weights w * 256 + 1.
inline __m128i weighHalf(__m128i values, __m128i weights) {
    return _mm_srli_epi16(_mm_mulhi_epu16(values, weights), 8);
}

// T[s][o] + T[d][255 - o] for each byte.
inline __m128i blendOver(__m128i s, __m128i d, __m128i opacity) {
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i clear = _mm_xor_si128(opacity, _mm_set1_epi8(-1));  // 255 - o
    const __m128i low =
        _mm_add_epi16(weighHalf(_mm_unpacklo_epi8(s, s), _mm_unpacklo_epi8(ones, opacity)),
                      weighHalf(_mm_unpacklo_epi8(d, d), _mm_unpacklo_epi8(ones, clear)));
    const __m128i high =
        _mm_add_epi16(weighHalf(_mm_unpackhi_epi8(s, s), _mm_unpackhi_epi8(ones, opacity)),
                      weighHalf(_mm_unpackhi_epi8(d, d), _mm_unpackhi_epi8(ones, clear)));
    return _mm_packus_epi16(low, high);
}

// The weights of T[o][level] * 256 + 1 from the words o * 257 of an
// unpacked half, with levelWords = level * 256 + 1: the high half of their
// product holds T in its high byte, so no pack and unpack.
inline __m128i weighedHalf(__m128i values, __m128i levelWords) {
    const __m128i high =
        _mm_and_si128(_mm_mulhi_epu16(values, levelWords), _mm_set1_epi16(int16_t(0xFF00)));
    return _mm_or_si128(high, _mm_set1_epi16(1));
}

// blendOver with the opacities already as weights o * 256 + 1, of the
// unpacked low and high halves; 255 - o's flip their high bytes.
inline __m128i blendOverWeights(__m128i s, __m128i d, __m128i low, __m128i high) {
    const __m128i flip = _mm_set1_epi16(int16_t(0xFF00));
    return _mm_packus_epi16(
        _mm_add_epi16(weighHalf(_mm_unpacklo_epi8(s, s), low),
                      weighHalf(_mm_unpacklo_epi8(d, d), _mm_xor_si128(low, flip))),
        _mm_add_epi16(weighHalf(_mm_unpackhi_epi8(s, s), high),
                      weighHalf(_mm_unpackhi_epi8(d, d), _mm_xor_si128(high, flip))));
}

// blendOver with o = T[opacity][level] for each byte.
inline __m128i blendOverWeighed(__m128i s, __m128i d, __m128i opacity, uint8_t level) {
    const __m128i levelWords = _mm_set1_epi16(int16_t(level * 256 + 1));
    return blendOverWeights(s, d, weighedHalf(_mm_unpacklo_epi8(opacity, opacity), levelWords),
                            weighedHalf(_mm_unpackhi_epi8(opacity, opacity), levelWords));
}

}  // namespace velkan::sse2
#endif
