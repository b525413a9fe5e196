#pragma once
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

// What the AVX2 pixel loops share: the attribute that compiles a function
// for AVX2 alone, and unaligned loads and stores.
#define AVX2 __attribute__((target("avx2")))

namespace velkan::avx2 {

AVX2 inline __m256i load(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

AVX2 inline void store(uint8_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

AVX2 inline __m128i loadLane(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

}  // namespace velkan::avx2
#endif
