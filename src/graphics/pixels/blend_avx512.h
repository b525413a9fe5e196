#pragma once
// blend_avx2's blend on 64-byte vectors, for the files that run only where
// the processor has AVX-512BW (avx512::supported()): where each instruction
// takes 64 bytes at once, a blend costs what a 32-byte one does.
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

#define AVX512_FUNCTION __attribute__((target("avx512f,avx512bw")))

namespace velkan::avx512 {

inline bool supported() {
    static const bool hasAvx512 = __builtin_cpu_supports("avx512bw");
    return hasAvx512;
}

// The same high-half weighing as blend_avx2's; unpacks and packs stay in
// 16-byte lanes, so the byte order is kept here too.
AVX512_FUNCTION inline __m512i weighHalf(__m512i values, __m512i weights) {
    return _mm512_srli_epi16(_mm512_mulhi_epu16(values, weights), 8);
}

AVX512_FUNCTION inline __m512i blendHalf(__m512i s, __m512i d, __m512i opacity, __m512i clear) {
    return _mm512_add_epi16(weighHalf(s, opacity), weighHalf(d, clear));
}

// T[s][o] + T[d][255 - o] for each byte.
AVX512_FUNCTION inline __m512i blendOver(__m512i s, __m512i d, __m512i opacity) {
    const __m512i ones = _mm512_set1_epi8(1);
    const __m512i clear = _mm512_xor_si512(opacity, _mm512_set1_epi8(-1));  // 255 - o
    const __m512i low =
        blendHalf(_mm512_unpacklo_epi8(s, s), _mm512_unpacklo_epi8(d, d),
                  _mm512_unpacklo_epi8(ones, opacity), _mm512_unpacklo_epi8(ones, clear));
    const __m512i high =
        blendHalf(_mm512_unpackhi_epi8(s, s), _mm512_unpackhi_epi8(d, d),
                  _mm512_unpackhi_epi8(ones, opacity), _mm512_unpackhi_epi8(ones, clear));
    return _mm512_packus_epi16(low, high);
}

// The 32 bytes at `first` and the 32 at `second` as one vector, and back:
// two chunks that need not be neighbours take one blend.
AVX512_FUNCTION inline __m512i loadTwo(const uint8_t* first, const uint8_t* second) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second));
    return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

AVX512_FUNCTION inline void storeTwo(uint8_t* first, uint8_t* second, __m512i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), _mm512_castsi512_si256(v));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(second), _mm512_extracti64x4_epi64(v, 1));
}

}  // namespace velkan::avx512
#endif
