#pragma once
// The AVX2 blend every pixel-memory row shares, for the files that run only
// where the processor has it (avx2::supported()).
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

#include "graphics/pixels/blend_table.h"

// Bytes are blended in 16-bit lanes. floor(a * b / 255) takes one high-half
// product: with a spread to a * 257 (a byte unpacked with itself) and b to
// b * 256 + 1 (unpacked under a byte of ones), it is the high byte of
// mulhi(a * 257, b * 256 + 1). In-lane unpacks and packs keep the byte order.
#define AVX2_FUNCTION __attribute__((target("avx2")))

namespace velkan::avx2 {

constexpr uint8_t weighByHighHalf(uint8_t a, uint8_t b) {
    const uint32_t high = (uint32_t(a * 257) * uint32_t(b * 256 + 1)) >> 16;
    return uint8_t(high >> 8);
}

constexpr bool highHalfIsBlendWeight() {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            if (weighByHighHalf(uint8_t(a), uint8_t(b)) != blendWeight(uint8_t(a), uint8_t(b)))
                return false;
        }
    }
    return true;
}
static_assert(highHalfIsBlendWeight());

inline constexpr int kVectorBytes = 32;

// T[v][w] in the words of one unpacked half: values v * 257, weights w * 256 + 1.
AVX2_FUNCTION inline __m256i weighHalf(__m256i values, __m256i weights) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(values, weights), 8);
}

AVX2_FUNCTION inline __m256i blendHalf(__m256i s, __m256i d, __m256i opacity, __m256i clear) {
    return _mm256_add_epi16(weighHalf(s, opacity), weighHalf(d, clear));
}

// T[s][o] + T[d][255 - o] for each byte.
AVX2_FUNCTION inline __m256i blendOver(__m256i s, __m256i d, __m256i opacity) {
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i clear = _mm256_xor_si256(opacity, _mm256_set1_epi8(-1));  // 255 - o
    const __m256i low =
        blendHalf(_mm256_unpacklo_epi8(s, s), _mm256_unpacklo_epi8(d, d),
                  _mm256_unpacklo_epi8(ones, opacity), _mm256_unpacklo_epi8(ones, clear));
    const __m256i high =
        blendHalf(_mm256_unpackhi_epi8(s, s), _mm256_unpackhi_epi8(d, d),
                  _mm256_unpackhi_epi8(ones, opacity), _mm256_unpackhi_epi8(ones, clear));
    return _mm256_packus_epi16(low, high);
}

// The weights o * 256 + 1 of both unpacked halves of 32 opacities.
struct Weights {
    __m256i low, high;
};

// The weights of 255 - o: the high byte flipped.
AVX2_FUNCTION inline __m256i clearWeights(__m256i weights) {
    return _mm256_xor_si256(weights, _mm256_set1_epi16(int16_t(0xFF00)));
}

// The weights of T[o][level] from the words o * 257 of an unpacked half,
// with levelWords = level * 256 + 1: the high half of their product holds T
// in its high byte, so no pack and unpack.
AVX2_FUNCTION inline __m256i weighedHalf(__m256i values, __m256i levelWords) {
    const __m256i high = _mm256_and_si256(_mm256_mulhi_epu16(values, levelWords),
                                          _mm256_set1_epi16(int16_t(0xFF00)));
    return _mm256_or_si256(high, _mm256_set1_epi16(1));
}

// blendOver with the opacities already as weights.
AVX2_FUNCTION inline __m256i blendOverWeights(__m256i s, __m256i d, const Weights& opacity) {
    const __m256i low = blendHalf(_mm256_unpacklo_epi8(s, s), _mm256_unpacklo_epi8(d, d),
                                  opacity.low, clearWeights(opacity.low));
    const __m256i high = blendHalf(_mm256_unpackhi_epi8(s, s), _mm256_unpackhi_epi8(d, d),
                                   opacity.high, clearWeights(opacity.high));
    return _mm256_packus_epi16(low, high);
}

AVX2_FUNCTION inline __m256i load(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

AVX2_FUNCTION inline void store(uint8_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

}  // namespace velkan::avx2
#endif
