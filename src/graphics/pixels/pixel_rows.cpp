#include "graphics/pixels/pixel_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/isa_clones.h"
#include "graphics/pixels/opacity_classes.h"
#if defined(__x86_64__)
#include <tmmintrin.h>

#include "graphics/pixels/blend_sse2.h"
#include "graphics/pixels/pixel_rows_avx2.h"
#endif

// Keyed and masked rows work 16 pixels (three vectors) at a time in one
// pass: the key test or the mask is spread over each pixel's three bytes
// with portable vector shuffles and the bytes are blended in 16-bit lanes,
// compiled once for each processor path (isa_clones.h). Where the path is
// AVX2 or above, blended and masked rows take the AVX2 chunks of
// pixel_rows_avx2 instead; below it, a path with a byte shuffle takes a
// masked row's weights straight from the mask. A masked row's leftover
// pixels take one padded chunk; other rows' take the scalar path.

namespace velkan {
namespace {

constexpr int kVectorBytes = 16;
constexpr int kChunkPixels = 16;  // three vectors

using Bytes = uint8_t __attribute__((vector_size(kVectorBytes)));
using Words = uint16_t __attribute__((vector_size(2 * kVectorBytes)));

struct Chunk {
    Bytes part[3];
};

Chunk loadChunk(const uint8_t* p) {
    Chunk chunk;
    for (int k = 0; k < 3; ++k) std::memcpy(&chunk.part[k], p + k * kVectorBytes, kVectorBytes);
    return chunk;
}

void storeChunk(uint8_t* p, const Chunk& chunk) {
    for (int k = 0; k < 3; ++k) std::memcpy(p + k * kVectorBytes, &chunk.part[k], kVectorBytes);
}

// Each pixel's first byte copied over its three bytes.
Chunk spreadFirstBytes(const Chunk& c) {
    return {__builtin_shufflevector(c.part[0], c.part[1], 0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12,
                                    12, 12, 15),
            __builtin_shufflevector(c.part[0], c.part[1], 15, 15, 18, 18, 18, 21, 21, 21, 24, 24,
                                    24, 27, 27, 27, 30, 30),
            __builtin_shufflevector(c.part[1], c.part[2], 14, 17, 17, 17, 20, 20, 20, 23, 23, 23,
                                    26, 26, 26, 29, 29, 29)};
}

// All ones over every pixel whose three bytes are all ones in `equal`.
Chunk wholePixels(const Chunk& equal) {
    Chunk firsts;  // at each pixel's first byte, its three bytes together
    for (int k = 0; k < 3; ++k) {
        Bytes here = equal.part[k], after = equal.part[std::min(k + 1, 2)];
        Bytes next = __builtin_shufflevector(here, after, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                             14, 15, 16);
        Bytes afterNext = __builtin_shufflevector(here, after, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                  13, 14, 15, 16, 17);
        firsts.part[k] = here & next & afterNext;
    }
    return spreadFirstBytes(firsts);
}

// Each byte of `s` laid over `d` with its own opacity: blendOver in
// 16-bit lanes, where x = a * b fits; on x86-64 by blend_sse2's
// multiply-high, which takes a third of the instructions.
Bytes blendBytes(Bytes s, Bytes d, Bytes opacity) {
#if defined(__x86_64__)
    return Bytes(sse2::blendOver(__m128i(s), __m128i(d), __m128i(opacity)));
#else
    const Words o = __builtin_convertvector(opacity, Words);
    Words x = __builtin_convertvector(s, Words) * o;
    Words y = __builtin_convertvector(d, Words) * (kMaxChannel - o);
    x = (x + 1 + (x >> 8)) >> 8;  // floor(x / 255), as weigh does it
    y = (y + 1 + (y >> 8)) >> 8;
    return __builtin_convertvector(x + y, Bytes);
#endif
}

// blendBytes with each opacity weighed by `level`, as weigh does it.
Bytes blendBytesWeighed(Bytes s, Bytes d, Bytes opacity, uint8_t level) {
#if defined(__x86_64__)
    return Bytes(sse2::blendOverWeighed(__m128i(s), __m128i(d), __m128i(opacity), level));
#else
    Words x = __builtin_convertvector(opacity, Words) * level;
    x = (x + 1 + (x >> 8)) >> 8;
    return blendBytes(s, d, __builtin_convertvector(x, Bytes));
#endif
}

// All ones over the pixels equal to the key.
Chunk keyedPixels(const Chunk& source, const Chunk& keyChunk) {
    Chunk equal;
    for (int k = 0; k < 3; ++k) equal.part[k] = (Bytes)(source.part[k] == keyChunk.part[k]);
    return wholePixels(equal);
}

bool allSet(const Chunk& chunk) {
    const Bytes all = chunk.part[0] & chunk.part[1] & chunk.part[2];
    uint64_t halves[2];
    std::memcpy(halves, &all, sizeof halves);
    return (halves[0] & halves[1]) == ~uint64_t(0);
}

// Bytes i of vector k that lie `phase` bytes into their pixel.
using PhaseMasks = std::array<std::array<std::array<uint8_t, kVectorBytes>, 3>, kBytesPerPixel>;
constexpr PhaseMasks kPhaseMasks = [] {
    PhaseMasks masks{};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < kVectorBytes; ++i)
            masks[size_t(k)][size_t((k * kVectorBytes + i) % kBytesPerPixel)][size_t(i)] = 0xff;
    }
    return masks;
}();

Bytes phaseMask(int vector, int phase) {
    Bytes mask;
    std::memcpy(&mask, kPhaseMasks[size_t(vector)][size_t(phase)].data(), sizeof mask);
    return mask;
}

// spreadFirstBytes from memory without a byte shuffle, which the baseline
// lacks: each byte is loaded again as
// many bytes to the left as it lies into its pixel, and the loads are
// merged by phase. The first vector shifts within itself, as it starts at
// a pixel and no load may start before the chunk.
Chunk spreadFirstBytesByPhase(const uint8_t* p) {
    Chunk spread;
    const Bytes first = loadChunk(p).part[0];
    const Bytes zero = {};
    spread.part[0] = (first & phaseMask(0, 0)) |
                     (__builtin_shufflevector(zero, first, 0, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                              25, 26, 27, 28, 29, 30) &
                      phaseMask(0, 1)) |
                     (__builtin_shufflevector(zero, first, 0, 1, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                              25, 26, 27, 28, 29) &
                      phaseMask(0, 2));
    for (int k = 1; k < 3; ++k) {
        Bytes merged = {};
        for (int phase = 0; phase < kBytesPerPixel; ++phase) {
            Bytes bytes;
            std::memcpy(&bytes, p + k * kVectorBytes - phase, sizeof bytes);
            merged |= bytes & phaseMask(k, phase);
        }
        spread.part[k] = merged;
    }
    return spread;
}

// M over each pixel of the chunk, the blue byte of its mask pixel. Byte
// shuffles spread faster than the loads, where the path has them.
template <Isa path>
Chunk spreadMask(const uint8_t* mask) {
    return hasByteShuffle(path) ? spreadFirstBytes(loadChunk(mask)) : spreadFirstBytesByPhase(mask);
}

#if defined(__x86_64__)
// The weights of a masked chunk straight from its mask by SSSE3's byte
// shuffle, as the AVX2 chunks take them: vector k's bytes begin inside a
// pixel, so its mask is loaded from that pixel's first byte and one
// shuffle a half spreads each pixel's M over the words of its bytes.
namespace byte_shuffle {

using VectorShuffle = std::array<int8_t, kVectorBytes>;
constexpr int8_t kZeroByte = -128;  // a shuffle index that yields 0

constexpr int vectorPhase(int vector) {
    return vector * kVectorBytes % kBytesPerPixel;
}

// Word i of half h of vector k (what unpacking half h makes of byte
// 8h + i): M in its high byte, and in its low byte too when `both`.
constexpr VectorShuffle wordsShuffle(int vector, int half, bool both) {
    VectorShuffle shuffle{};
    for (int j = 0; j < kVectorBytes; ++j) {
        const int at = vectorPhase(vector) + half * kVectorBytes / 2 + j / 2;
        const auto blue = int8_t(at - at % kBytesPerPixel);
        shuffle[size_t(j)] = j % 2 == 1 || both ? blue : kZeroByte;
    }
    return shuffle;
}

using HalfShuffles = std::array<std::array<VectorShuffle, 2>, 3>;
constexpr HalfShuffles halfShuffles(bool both) {
    HalfShuffles shuffles{};
    for (int k = 0; k < 3; ++k) {
        for (int half = 0; half < 2; ++half)
            shuffles[size_t(k)][size_t(half)] = wordsShuffle(k, half, both);
    }
    return shuffles;
}
alignas(kVectorBytes) constexpr HalfShuffles kHighBytes = halfShuffles(false);
alignas(kVectorBytes) constexpr HalfShuffles kBothBytes = halfShuffles(true);

SSSE3_FUNCTION inline __m128i shuffled(__m128i mask, const VectorShuffle& shuffle) {
    return _mm_shuffle_epi8(mask, _mm_load_si128(reinterpret_cast<const __m128i*>(shuffle.data())));
}

// Vector k of a chunk of `s` laid over `d` with o = 255 - M, or
// T[255 - M][level] when `withLevel` is set.
SSSE3_FUNCTION inline Bytes blendMasked(Bytes s, Bytes d, const uint8_t* chunkMask, int k,
                                        bool withLevel, uint8_t level) {
    const __m128i mask = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(chunkMask + k * kVectorBytes - vectorPhase(k)));
    __m128i low, high;
    if (withLevel) {
        const __m128i levelWords = _mm_set1_epi16(int16_t(level * 256 + 1));
        const __m128i flip = _mm_set1_epi8(-1);  // M * 257 to (255 - M) * 257
        low = sse2::weighedHalf(_mm_xor_si128(shuffled(mask, kBothBytes[size_t(k)][0]), flip),
                                levelWords);
        high = sse2::weighedHalf(_mm_xor_si128(shuffled(mask, kBothBytes[size_t(k)][1]), flip),
                                 levelWords);
    } else {
        const __m128i flip = _mm_set1_epi16(int16_t(0xFF01));  // M * 256 to (255 - M) * 256 + 1
        low = _mm_xor_si128(shuffled(mask, kHighBytes[size_t(k)][0]), flip);
        high = _mm_xor_si128(shuffled(mask, kHighBytes[size_t(k)][1]), flip);
    }
    return Bytes(sse2::blendOverWeights(__m128i(s), __m128i(d), low, high));
}

}  // namespace byte_shuffle
#endif

// Whether any M of the spread chunk is 0 or 255: adding 1 makes those 0 or 1.
bool anySolid(const Chunk& spread) {
    Bytes solid = {};
    for (const Bytes& part : spread.part) solid |= Bytes(Bytes(part + 1) <= 1);
    uint64_t halves[2];
    std::memcpy(halves, &solid, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The solid pixels of [from, to) into `bits`, which hold them translucent.
void classSolidPixels(OpacityBits& bits, const uint8_t* mask, int from, int to) {
    for (int x = from; x < to; ++x) {
        const uint8_t m = mask[x * kBytesPerPixel];
        if (m == kMaxChannel) bits.set(x, Opacity::Clear);
        if (m == 0) bits.set(x, Opacity::Opaque);
    }
}

// Whole chunks in place, and the leftover pixels through one chunk-sized
// copy, so that every pixel takes the same arithmetic.
// `chunks(d, s, mask, first, n)` draws n chunks from chunk `first` on.
template <int ChunkPixels, class Chunks>
void inChunks(uint8_t* d, const uint8_t* s, const uint8_t* mask, int count, Chunks chunks) {
    constexpr size_t kBytes = size_t(ChunkPixels) * kBytesPerPixel;
    const int whole = count / ChunkPixels;
    chunks(d, s, mask, 0, whole);
    const size_t done = size_t(whole) * kBytes;
    const size_t left = size_t(count) * kBytesPerPixel - done;
    if (left == 0) return;
    uint8_t destination[kBytes] = {}, source[kBytes] = {}, maskCopy[kBytes] = {};
    std::memcpy(destination, d + done, left);
    std::memcpy(source, s + done, left);
    if (mask) std::memcpy(maskCopy, mask + done, left);
    chunks(destination, source, maskCopy, whole, 1);
    std::memcpy(d + done, destination, left);
}

void blendPixel(uint8_t* d, const uint8_t* s, uint8_t opacity) {
    for (int k = 0; k < kBytesPerPixel; ++k) d[k] = blendOver(s[k], d[k], opacity);
}

}  // namespace

namespace {

template <Isa>
void blendBytesRow(uint8_t* __restrict d, const uint8_t* __restrict s, int count, uint8_t level) {
    const int bytes = count * kBytesPerPixel;
    const Bytes opacity = Bytes{} + level;
    int i = 0;
    for (; i + kVectorBytes <= bytes; i += kVectorBytes) {
        Bytes source, destination;
        std::memcpy(&source, s + i, kVectorBytes);
        std::memcpy(&destination, d + i, kVectorBytes);
        destination = blendBytes(source, destination, opacity);
        std::memcpy(d + i, &destination, kVectorBytes);
    }
    for (; i < bytes; ++i) d[i] = blendOver(s[i], d[i], level);
}

#if defined(__x86_64__)
// maskedPixelChunks on a path with a byte shuffle, which takes the weights
// from the mask without spreading it first.
template <bool WithLevel>
void maskedChunksByShuffle(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks,
                           uint8_t level) {
    for (int c = 0; c < chunks; ++c) {
        const size_t at = size_t(c) * kChunkPixels * kBytesPerPixel;
        const Chunk source = loadChunk(s + at);
        Chunk out = loadChunk(d + at);
        for (int k = 0; k < 3; ++k) {
            out.part[k] = byte_shuffle::blendMasked(source.part[k], out.part[k], mask + at, k,
                                                    WithLevel, level);
        }
        storeChunk(d + at, out);
    }
}
#endif

// n chunks from a row's first pixel, M taken from `mask`. With `bits`, the
// pixels are classed as classifyByMask does it: a chunk of translucent
// pixels, most of a soft mask, by one test.
template <Isa path>
void maskedPixelChunks(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks,
                       bool withLevel, uint8_t level, OpacityBits* bits) {
#if defined(__x86_64__)
    if constexpr (hasByteShuffle(path)) {
        for (int c = 0; bits && c < chunks; ++c) {
            if (anySolid(spreadMask<path>(mask + size_t(c) * kChunkPixels * kBytesPerPixel)))
                classSolidPixels(*bits, mask, c * kChunkPixels, (c + 1) * kChunkPixels);
        }
        if (withLevel) {
            maskedChunksByShuffle<true>(d, s, mask, chunks, level);
        } else {
            maskedChunksByShuffle<false>(d, s, mask, chunks, level);
        }
        return;
    }
#endif
    for (int c = 0; c < chunks; ++c) {
        const size_t at = size_t(c) * kChunkPixels * kBytesPerPixel;
        const Chunk spread = spreadMask<path>(mask + at);
        if (bits && anySolid(spread)) {
            classSolidPixels(*bits, mask, c * kChunkPixels, (c + 1) * kChunkPixels);
        }
        const Chunk source = loadChunk(s + at);
        Chunk out = loadChunk(d + at);
        for (int k = 0; k < 3; ++k) {
            const Bytes opacity = kMaxChannel - spread.part[k];
            out.part[k] = withLevel ? blendBytesWeighed(source.part[k], out.part[k], opacity, level)
                                    : blendBytes(source.part[k], out.part[k], opacity);
        }
        storeChunk(d + at, out);
    }
}

template <Isa path>
void maskedPixelRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
                    uint8_t level, OpacityBits* bits = nullptr) {
    const uint8_t* mask = s + maskOffset;
    if (bits) bits->reset(count);
    // The leftovers are classed from the row's mask, not from their copy.
    if (bits) classSolidPixels(*bits, mask, count / kChunkPixels * kChunkPixels, count);
    inChunks<kChunkPixels>(d, s, mask, count,
                           [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int, int n) {
                               OpacityBits* inPlace = m == mask ? bits : nullptr;
                               maskedPixelChunks<path>(d, s, m, n, withLevel, level, inPlace);
                           });
}

}  // namespace

void portable::blendRow(uint8_t* d, const uint8_t* s, int count, uint8_t level) {
    blendBytesRow<Isa::Baseline>(d, s, count, level);
}

void portable::maskedRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
                         uint8_t level) {
    maskedPixelRow<Isa::Baseline>(d, s, count, maskOffset, withLevel, level);
}

void portable::maskedRowClassing(uint8_t* d, const uint8_t* s, int count, int maskOffset,
                                 bool withLevel, uint8_t level, OpacityBits& bits) {
    portable::classifyByMask(bits, s + maskOffset, count);
    portable::maskedRow(d, s, count, maskOffset, withLevel, level);
}

void blendRow(uint8_t* d, const uint8_t* s, int count, uint8_t level) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        inChunks<avx2::kChunkPixels>(d, s, nullptr, count,
                                     [level](uint8_t* d, const uint8_t* s, const uint8_t*, int,
                                             int n) { avx2::blendChunks(d, s, n, level); });
        return;
    }
#endif
    onActivePath([&](auto path) { blendBytesRow<decltype(path)::value>(d, s, count, level); });
}

namespace {

template <Isa>
void keyedPixelRow(uint8_t* __restrict d, const uint8_t* __restrict s, int count, ColourKey key,
                   bool blend, uint8_t level) {
    const uint8_t b = key.blue, g = key.green, r = key.red;
    const Chunk keyChunk = {Bytes{b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b},
                            Bytes{g, r, b, g, r, b, g, r, b, g, r, b, g, r, b, g},
                            Bytes{r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r}};
    int i = 0;
    for (; i + kChunkPixels <= count; i += kChunkPixels) {
        const size_t at = size_t(i) * kBytesPerPixel;
        const Chunk source = loadChunk(s + at);
        const Chunk keyed = keyedPixels(source, keyChunk);
        if (allSet(keyed)) continue;  // a run of the key leaves the destination alone
        Chunk out = loadChunk(d + at);
        for (int k = 0; k < 3; ++k) {
            const Bytes src = source.part[k], dst = out.part[k], left = keyed.part[k];
            out.part[k] =
                blend ? blendBytes(src, dst, ~left & level) : (src & ~left) | (dst & left);
        }
        storeChunk(d + at, out);
    }
    for (; i < count; ++i) {
        const uint8_t* c = s + i * kBytesPerPixel;
        if (c[0] == key.blue && c[1] == key.green && c[2] == key.red) continue;
        if (blend) {
            blendPixel(d + i * kBytesPerPixel, c, level);
        } else {
            std::memcpy(d + i * kBytesPerPixel, c, kBytesPerPixel);
        }
    }
}

}  // namespace

void keyedRow(uint8_t* d, const uint8_t* s, int count, ColourKey key, bool blend, uint8_t level) {
    onActivePath(
        [&](auto path) { keyedPixelRow<decltype(path)::value>(d, s, count, key, blend, level); });
}

void maskedRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
               uint8_t level) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        inChunks<avx2::kChunkPixels>(
            d, s, s + maskOffset, count,
            [=](uint8_t* d, const uint8_t* s, const uint8_t* mask, int, int n) {
                avx2::maskedChunks(d, s, mask, n, withLevel, level);
            });
        return;
    }
#endif
    onActivePath([&](auto path) {
        maskedPixelRow<decltype(path)::value>(d, s, count, maskOffset, withLevel, level);
    });
}

void maskedRowClassing(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
                       uint8_t level, OpacityBits& bits) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        bits.reset(count);
        inChunks<avx2::kChunkPixels>(
            d, s, s + maskOffset, count,
            [&](uint8_t* d, const uint8_t* s, const uint8_t* mask, int first, int n) {
                avx2::maskedChunksClassing(d, s, mask, n, withLevel, level,
                                           {bits.clear.data(), bits.opaque.data(), first});
            });
        bits.cutToCount();  // the zeroed mask past the last pixel reads as opaque
        return;
    }
#endif
    // A byte shuffle classes a chunk faster apart from its blend than with it.
    if (hasByteShuffle(activeIsa())) {
        classifyByMask(bits, s + maskOffset, count);
        maskedRow(d, s, count, maskOffset, withLevel, level);
        return;
    }
    onActivePath([&](auto path) {
        maskedPixelRow<decltype(path)::value>(d, s, count, maskOffset, withLevel, level, &bits);
    });
}

}  // namespace velkan
