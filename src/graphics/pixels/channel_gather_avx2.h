#pragma once
// One channel of 32 24-bit pixels gathered into a vector, a byte a pixel,
// for the AVX2 files (avx2::supported()).
#if defined(__x86_64__)
#include <array>
#include <cstdint>

#include "graphics/graphics_constants.h"
#include "graphics/pixels/blend_avx2.h"
#include "graphics/pixels/opacity_classes_avx2.h"

// The 96 bytes are six lanes of 16. Lanes k and k + 3 begin at the same
// phase of a pixel, so put side by side in one vector a single in-lane
// shuffle gathers one channel of pixels 0-15 and 16-31 at once.
namespace velkan::avx2::gather {

constexpr int kLaneBytes = 16;
constexpr int kLanePairs = 3;

using LaneShuffle = std::array<int8_t, kLaneBytes>;
constexpr int8_t kZeroByte = -128;  // a shuffle index that yields 0

// From lane k, the bytes of channel c, each at its pixel's place.
constexpr LaneShuffle gatherShuffle(int lane, int channel) {
    LaneShuffle shuffle{};
    for (int pixel = 0; pixel < kLaneBytes; ++pixel) {
        const int at = pixel * kBytesPerPixel + channel - lane * kLaneBytes;
        shuffle[pixel] = at >= 0 && at < kLaneBytes ? int8_t(at) : kZeroByte;
    }
    return shuffle;
}

template <int Channel>
constexpr std::array<LaneShuffle, kLanePairs> kGathers = {
    gatherShuffle(0, Channel), gatherShuffle(1, Channel), gatherShuffle(2, Channel)};

struct LanePairs {
    __m256i pair[kLanePairs];  // lanes k and k + 3
};

AVX2_FUNCTION inline LanePairs lanePairs(const uint8_t* p) {
    const __m256i a = load(p), b = load(p + 32), c = load(p + 64);
    return {_mm256_blend_epi32(a, b, 0xF0), _mm256_permute2x128_si256(a, c, 0x21),
            _mm256_blend_epi32(b, c, 0xF0)};
}

// One channel of the chunk's 32 pixels, a byte each.
template <int Channel>
AVX2_FUNCTION inline __m256i channel(const LanePairs& lanes) {
    __m256i gathered = _mm256_setzero_si256();
#pragma GCC unroll 3
    for (int k = 0; k < kLanePairs; ++k) {
        const __m256i shuffle = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kGathers<Channel>[k].data())));
        gathered = _mm256_or_si256(gathered, _mm256_shuffle_epi8(lanes.pair[k], shuffle));
    }
    return gathered;
}

// One bit a byte: set where it is `value`.
AVX2_FUNCTION inline uint32_t bitsWhereEqual(__m256i bytes, uint8_t value) {
    return uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(char(value)))));
}

}  // namespace velkan::avx2::gather

namespace velkan::avx2 {

// Blue bytes of 255 clear, of 0 opaque.
AVX2_FUNCTION inline ChunkClasses maskChunkClasses(const uint8_t* mask) {
    const __m256i blue = gather::channel<0>(gather::lanePairs(mask));
    return {gather::bitsWhereEqual(blue, kMaxChannel), gather::bitsWhereEqual(blue, 0)};
}

}  // namespace velkan::avx2
#endif
