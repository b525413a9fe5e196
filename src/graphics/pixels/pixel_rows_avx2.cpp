#include "graphics/pixels/pixel_rows_avx2.h"

#if defined(__x86_64__)
#include <array>

#include "graphics/pixels/blend_avx2.h"
#include "graphics/pixels/channel_gather_avx2.h"
#include "graphics/pixels/isa.h"

// The blends are those of blend_avx2.h; only the spread of the mask over
// each pixel's three bytes crosses lanes.
namespace velkan::avx2 {
namespace {

constexpr int kLaneBytes = 16;
constexpr int kChunkVectors = kChunkBytes / kVectorBytes;

// A chunk's mask bytes as three vectors of two lanes. Lane k covers bytes
// 16k on, which begin inside a pixel at phase 16k mod 3: it is loaded from
// that pixel's first byte, so that one in-lane shuffle spreads each pixel's
// blue over its bytes. The lanes hold other channels' bytes too: every
// byte 255 or every byte 0 is enough to draw a chunk clear or opaque, and
// where other bytes differ, blending at opacity 0 or 255 draws it alike.
struct MaskLanes {
    __m256i part[kChunkVectors];
};

constexpr int lanePhase(int lane) {
    return lane * kLaneBytes % kBytesPerPixel;
}

constexpr int laneStart(int lane) {
    return lane * kLaneBytes - lanePhase(lane);
}

using VectorShuffle = std::array<int8_t, kVectorBytes>;

// Byte j of a lane loaded at `phase` lies in the pixel whose blue is at
// phase + j - (phase + j) mod 3.
constexpr int8_t blueOf(int phase, int j) {
    return int8_t(phase + j - (phase + j) % kBytesPerPixel);
}

// Each byte of vector k takes its pixel's blue.
constexpr VectorShuffle spreadShuffle(int vector) {
    VectorShuffle shuffle{};
    for (int j = 0; j < kVectorBytes; ++j) {
        shuffle[size_t(j)] = blueOf(lanePhase(2 * vector + j / kLaneBytes), j % kLaneBytes);
    }
    return shuffle;
}

// Word i of half h of vector k (what unpacking half h makes of lane byte
// 8h + i): both its bytes take that byte's pixel's blue.
constexpr VectorShuffle spreadWordsShuffle(int vector, int half) {
    constexpr int kHalfBytes = kLaneBytes / 2;
    VectorShuffle shuffle{};
    for (int j = 0; j < kVectorBytes; ++j) {
        const int lane = j / kLaneBytes, word = j % kLaneBytes / 2;
        shuffle[size_t(j)] = blueOf(lanePhase(2 * vector + lane), half * kHalfBytes + word);
    }
    return shuffle;
}

alignas(kVectorBytes) constexpr std::array<VectorShuffle, kChunkVectors> kSpreadShuffles = {
    spreadShuffle(0), spreadShuffle(1), spreadShuffle(2)};
alignas(kVectorBytes) constexpr std::array<std::array<VectorShuffle, 2>,
                                           kChunkVectors> kSpreadWordsShuffles = {
    {{spreadWordsShuffle(0, 0), spreadWordsShuffle(0, 1)},
     {spreadWordsShuffle(1, 0), spreadWordsShuffle(1, 1)},
     {spreadWordsShuffle(2, 0), spreadWordsShuffle(2, 1)}}};

AVX2_FUNCTION __m128i loadLane(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

AVX2_FUNCTION __m256i loadShuffle(const VectorShuffle& shuffle) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(shuffle.data()));
}

[[gnu::always_inline]] AVX2_FUNCTION inline MaskLanes maskLanes(const uint8_t* mask) {
    MaskLanes lanes;
#pragma GCC unroll kChunkVectors
    for (int k = 0; k < kChunkVectors; ++k) {
        lanes.part[k] =
            _mm256_inserti128_si256(_mm256_castsi128_si256(loadLane(mask + laneStart(2 * k))),
                                    loadLane(mask + laneStart(2 * k + 1)), 1);
    }
    return lanes;
}

// Vector k's bytes, each its pixel's mask M.
[[gnu::always_inline]] AVX2_FUNCTION inline __m256i spreadMask(const MaskLanes& m, int k) {
    return _mm256_shuffle_epi8(m.part[k], loadShuffle(kSpreadShuffles[size_t(k)]));
}

// Half h of vector k as unpacking it with itself would make it: each word
// v * 257 for its pixel's blue v; of flipped lanes, (255 - M) * 257.
[[gnu::always_inline]] AVX2_FUNCTION inline __m256i spreadMaskWords(__m256i lanes, int k,
                                                                    int half) {
    return _mm256_shuffle_epi8(lanes, loadShuffle(kSpreadWordsShuffles[size_t(k)][size_t(half)]));
}

AVX2_FUNCTION bool allZero(const MaskLanes& m) {
    const __m256i any = _mm256_or_si256(_mm256_or_si256(m.part[0], m.part[1]), m.part[2]);
    return _mm256_testz_si256(any, any);
}

AVX2_FUNCTION bool allSet(const MaskLanes& m) {
    const __m256i all = _mm256_and_si256(_mm256_and_si256(m.part[0], m.part[1]), m.part[2]);
    return _mm256_testc_si256(all, _mm256_set1_epi8(-1));
}

AVX2_FUNCTION void copyChunk(uint8_t* d, const uint8_t* s) {
    for (int k = 0; k < kChunkVectors; ++k) store(d + kVectorBytes * k, load(s + kVectorBytes * k));
}

}  // namespace

bool supported() {
    return activeIsa() >= Isa::Avx2;
}

AVX2_FUNCTION void blendChunks(uint8_t* d, const uint8_t* s, int chunks, uint8_t level) {
    const __m256i opacity = _mm256_set1_epi8(char(level));
    for (int i = 0; i < chunks * kChunkVectors; ++i, d += kVectorBytes, s += kVectorBytes) {
        store(d, blendOver(load(s), load(d), opacity));
    }
}

namespace {

// Any byte 0 or 255: adding 1 makes those bytes 0 or 1.
[[gnu::always_inline]] AVX2_FUNCTION inline bool anySolid(const MaskLanes& m) {
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i least = _mm256_min_epu8(
        _mm256_min_epu8(_mm256_add_epi8(m.part[0], ones), _mm256_add_epi8(m.part[1], ones)),
        _mm256_add_epi8(m.part[2], ones));
    const __m256i solid = _mm256_cmpeq_epi8(_mm256_min_epu8(least, ones), least);
    return !_mm256_testz_si256(solid, solid);
}

// Whole chunks are classed from their mask lanes; only those with some
// solid pixels among translucent ones gather their mask bytes.
[[gnu::always_inline]] AVX2_FUNCTION inline void addClasses(const ClassWords& words, int chunk,
                                                            const uint8_t* mask, bool solid,
                                                            bool clear, bool opaque) {
    ChunkClasses classes;
    if (clear) {
        classes.clear = ~0u;
    } else if (opaque) {
        classes.opaque = ~0u;
    } else if (solid) {
        classes = maskChunkClasses(mask);
    }
    setChunkBits(words.clear, words.firstChunk + chunk, classes.clear);
    setChunkBits(words.opaque, words.firstChunk + chunk, classes.opaque);
}

template <bool WithLevel, bool Classing>
[[gnu::always_inline]] AVX2_FUNCTION inline void maskedChunksAt(uint8_t* d, const uint8_t* s,
                                                                const uint8_t* mask, int chunks,
                                                                uint8_t level,
                                                                const ClassWords* classes) {
    const __m256i levelWords = _mm256_set1_epi16(int16_t(level * 256 + 1));
    const __m256i allBits = _mm256_set1_epi8(-1);
    for (int c = 0; c < chunks; ++c, d += kChunkBytes, s += kChunkBytes, mask += kChunkBytes) {
        const MaskLanes m = maskLanes(mask);
        // Classing tells translucent chunks, most of a soft mask, by one test.
        const bool solid = !Classing || anySolid(m);
        const bool clear = solid && allSet(m), opaque = solid && allZero(m);
        if constexpr (Classing) addClasses(*classes, c, mask, solid, clear, opaque);
        if (clear) continue;  // the destination stays
        if (opaque && !WithLevel) {
            copyChunk(d, s);
            continue;
        }
#pragma GCC unroll kChunkVectors
        for (int k = 0; k < kChunkVectors; ++k) {
            const __m256i sk = load(s + kVectorBytes * k), dk = load(d + kVectorBytes * k);
            if constexpr (WithLevel) {
                const __m256i flipped = _mm256_xor_si256(m.part[k], allBits);  // 255 - M
                const Weights weights = {weighedHalf(spreadMaskWords(flipped, k, 0), levelWords),
                                         weighedHalf(spreadMaskWords(flipped, k, 1), levelWords)};
                store(d + kVectorBytes * k, blendOverWeights(sk, dk, weights));
            } else {
                // M is the destination's opacity: its weights, flipped, are the source's.
                const __m256i spread = spreadMask(m, k), ones = _mm256_set1_epi8(1);
                const Weights weights = {clearWeights(_mm256_unpacklo_epi8(ones, spread)),
                                         clearWeights(_mm256_unpackhi_epi8(ones, spread))};
                store(d + kVectorBytes * k, blendOverWeights(sk, dk, weights));
            }
        }
    }
}

template <bool Classing>
AVX2_FUNCTION void masked(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks,
                          bool withLevel, uint8_t level, const ClassWords* classes) {
    if (withLevel) {
        maskedChunksAt<true, Classing>(d, s, mask, chunks, level, classes);
    } else {
        maskedChunksAt<false, Classing>(d, s, mask, chunks, level, classes);
    }
}

}  // namespace

AVX2_FUNCTION void maskedChunks(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks,
                                bool withLevel, uint8_t level) {
    masked<false>(d, s, mask, chunks, withLevel, level, nullptr);
}

AVX2_FUNCTION void maskedChunksClassing(uint8_t* d, const uint8_t* s, const uint8_t* mask,
                                        int chunks, bool withLevel, uint8_t level,
                                        ClassWords classes) {
    masked<true>(d, s, mask, chunks, withLevel, level, &classes);
}

}  // namespace velkan::avx2
#endif
