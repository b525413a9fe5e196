#pragma once
// blend_avx2's blend on 64-byte vectors, for the files that run only where
// the kernels take the AVX-512 path (avx512::supported()): where each instruction
// takes 64 bytes at once, a blend costs about what a 32-byte one does.
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

#include "graphics/pixels/isa.h"

#define AVX512_FUNCTION __attribute__((target("avx512f,avx512bw")))

namespace velkan::avx512 {

// Whether the kernels take the AVX-512 path.
inline bool supported() {
    return activeIsa() >= Isa::Avx512;
}

// blend_avx2's weighing, T[v][w] the high byte of mulhi(v * 257, w * 256 + 1),
// twice in each half: the high bytes add as bytes, since the sum is a byte,
// and (255 - o) * 256 + 1 is o's word with its high byte flipped. Unpacks and
// packs stay in 16-byte lanes, so the byte order is kept.
AVX512_FUNCTION inline __m512i blendHalf(__m512i s, __m512i d, __m512i opacityWords) {
    const __m512i clearWords = _mm512_xor_si512(opacityWords, _mm512_set1_epi16(short(0xff00)));
    const __m512i sum =
        _mm512_add_epi8(_mm512_mulhi_epu16(s, opacityWords), _mm512_mulhi_epu16(d, clearWords));
    return _mm512_srli_epi16(sum, 8);
}

// T[s][o] + T[d][255 - o] for each byte.
AVX512_FUNCTION inline __m512i blendOver(__m512i s, __m512i d, __m512i opacity) {
    const __m512i ones = _mm512_set1_epi8(1);
    const __m512i low = blendHalf(_mm512_unpacklo_epi8(s, s), _mm512_unpacklo_epi8(d, d),
                                  _mm512_unpacklo_epi8(ones, opacity));
    const __m512i high = blendHalf(_mm512_unpackhi_epi8(s, s), _mm512_unpackhi_epi8(d, d),
                                   _mm512_unpackhi_epi8(ones, opacity));
    return _mm512_packus_epi16(low, high);
}

// The 32 bytes at `first` and the 32 at `second` as one vector, and back:
// two chunks that need not be neighbours take one blend. (The masked forms
// keep clear of intrinsics that leave lanes undefined.)
constexpr __mmask8 kHighHalf = 0xf0;
constexpr __mmask8 kLowHalf = 0x0f;

AVX512_FUNCTION inline __m512i loadTwo(const uint8_t* first, const uint8_t* second) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second));
    return _mm512_mask_broadcast_i64x4(_mm512_castsi256_si512(low), kHighHalf, high);
}

AVX512_FUNCTION inline void storeTwo(uint8_t* first, uint8_t* second, __m512i v) {
    _mm512_mask_storeu_epi64(first, kLowHalf, v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(second),
                        _mm512_maskz_extracti64x4_epi64(kLowHalf, v, 1));
}

}  // namespace velkan::avx512
#endif
