#include "graphics/pixels/pixel_rows_avx2.h"

#if defined(__x86_64__)
#include <array>

#include "graphics/pixels/avx2_vectors.h"
#include "graphics/pixels/blend_table.h"

// Bytes are blended in 16-bit lanes. floor(a * b / 255) takes one high-half
// product: with a spread to a * 257 (a byte unpacked with itself) and b to
// b * 256 + 1 (unpacked under a byte of ones), it is the high byte of
// mulhi(a * 257, b * 256 + 1). In-lane unpacks and packs keep the byte order,
// so only the mask's spread over each pixel's three bytes crosses lanes.

namespace velkan::avx2 {
namespace {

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

constexpr int kVectorBytes = 32;
constexpr int kLaneBytes = 16;
constexpr int kChunkVectors = kChunkBytes / kVectorBytes;

// T[v][w] in the words of one unpacked half: values v * 257, weights w * 256 + 1.
AVX2 __m256i weighHalf(__m256i values, __m256i weights) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(values, weights), 8);
}

AVX2 __m256i blendHalf(__m256i s, __m256i d, __m256i opacity, __m256i clear) {
    return _mm256_add_epi16(weighHalf(s, opacity), weighHalf(d, clear));
}

// T[s][o] + T[d][255 - o] for each byte.
AVX2 __m256i blendOver(__m256i s, __m256i d, __m256i opacity) {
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

// T[v][level] for each byte, with levelWords = level * 256 + 1.
AVX2 __m256i weighBytes(__m256i values, __m256i levelWords) {
    return _mm256_packus_epi16(weighHalf(_mm256_unpacklo_epi8(values, values), levelWords),
                               weighHalf(_mm256_unpackhi_epi8(values, values), levelWords));
}

// The mask bytes of a chunk, each pixel's blue over its three bytes. Lane k
// starts at byte 16k, inside a pixel at phase 16k mod 3; it is loaded from
// that pixel's first byte so that one in-lane shuffle spreads it.
struct ChunkMask {
    __m256i part[kChunkVectors];
};

constexpr int lanePhase(int lane) {
    return lane * kLaneBytes % kBytesPerPixel;
}

constexpr int laneStart(int lane) {
    return lane * kLaneBytes - lanePhase(lane);
}

using LaneShuffle = std::array<int8_t, kLaneBytes>;

// Each byte of a lane loaded at `phase` takes its pixel's first byte.
constexpr LaneShuffle spreadShuffle(int phase) {
    LaneShuffle shuffle{};
    for (int j = 0; j < kLaneBytes; ++j) {
        shuffle[j] = int8_t(phase + j - (phase + j) % kBytesPerPixel);
    }
    return shuffle;
}

constexpr std::array<LaneShuffle, kBytesPerPixel> kSpreadShuffles = {
    spreadShuffle(0), spreadShuffle(1), spreadShuffle(2)};

AVX2 __m256i loadLanes(const void* low, const void* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(loadLane(low)), loadLane(high), 1);
}

AVX2 ChunkMask spreadMask(const uint8_t* mask) {
    ChunkMask spread;
#pragma GCC unroll kChunkVectors
    for (int k = 0; k < kChunkVectors; ++k) {
        const int low = 2 * k, high = low + 1;
        const __m256i bytes = loadLanes(mask + laneStart(low), mask + laneStart(high));
        const __m256i shuffle = loadLanes(kSpreadShuffles[lanePhase(low)].data(),
                                          kSpreadShuffles[lanePhase(high)].data());
        spread.part[k] = _mm256_shuffle_epi8(bytes, shuffle);
    }
    return spread;
}

AVX2 bool allZero(const ChunkMask& m) {
    const __m256i any = _mm256_or_si256(_mm256_or_si256(m.part[0], m.part[1]), m.part[2]);
    return _mm256_testz_si256(any, any);
}

AVX2 bool allSet(const ChunkMask& m) {
    const __m256i all = _mm256_and_si256(_mm256_and_si256(m.part[0], m.part[1]), m.part[2]);
    return _mm256_testc_si256(all, _mm256_set1_epi8(-1));
}

AVX2 void copyChunk(uint8_t* d, const uint8_t* s) {
    for (int k = 0; k < kChunkVectors; ++k) store(d + kVectorBytes * k, load(s + kVectorBytes * k));
}

}  // namespace

bool supported() {
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2;
}

AVX2 void blendChunks(uint8_t* d, const uint8_t* s, int chunks, uint8_t level) {
    const __m256i opacity = _mm256_set1_epi8(char(level));
    for (int i = 0; i < chunks * kChunkVectors; ++i, d += kVectorBytes, s += kVectorBytes) {
        store(d, blendOver(load(s), load(d), opacity));
    }
}

AVX2 void maskedChunks(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks,
                       bool withLevel, uint8_t level) {
    const __m256i levelWords = _mm256_set1_epi16(int16_t(level * 256 + 1));
    const __m256i allBits = _mm256_set1_epi8(-1);
    for (int c = 0; c < chunks; ++c, d += kChunkBytes, s += kChunkBytes, mask += kChunkBytes) {
        const ChunkMask m = spreadMask(mask);
        if (allSet(m)) continue;  // clear: the destination stays
        if (allZero(m) && !withLevel) {
            copyChunk(d, s);
            continue;
        }
#pragma GCC unroll kChunkVectors
        for (int k = 0; k < kChunkVectors; ++k) {
            __m256i opacity = _mm256_xor_si256(m.part[k], allBits);  // 255 - M
            if (withLevel) opacity = weighBytes(opacity, levelWords);
            store(d + kVectorBytes * k,
                  blendOver(load(s + kVectorBytes * k), load(d + kVectorBytes * k), opacity));
        }
    }
}

}  // namespace velkan::avx2
#endif
