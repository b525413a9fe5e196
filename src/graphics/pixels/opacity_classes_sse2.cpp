#include "graphics/pixels/opacity_classes_sse2.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#include <tmmintrin.h>

#include <array>

#include "graphics/graphics_constants.h"
#include "graphics/pixels/isa_clones.h"

// SSSE3, on the v2 path, gathers a channel of 16 pixels with a byte shuffle
// of each of the chunk's three vectors; below it, the first byte of each
// pixel is found from the bits of all 48 bytes through a table.

namespace velkan::sse2 {
namespace {

constexpr int kVectorBytes = 16;
constexpr int kChunkBytes = kClassChunkPixels * kBytesPerPixel;
constexpr int kGroupPixels = 4;  // the pixels whose bytes a table entry reads
constexpr int kGroupBytes = kGroupPixels * kBytesPerPixel;

// Bits 0, 3, 6 and 9 of 12 as bits 0 to 3: the first bytes of four pixels.
constexpr std::array<uint8_t, 1 << kGroupBytes> kFirstByteBits = [] {
    std::array<uint8_t, 1 << kGroupBytes> table{};
    for (int bits = 0; bits < (1 << kGroupBytes); ++bits) {
        for (int pixel = 0; pixel < kGroupPixels; ++pixel)
            table[size_t(bits)] |= uint8_t((bits >> (pixel * kBytesPerPixel) & 1) << pixel);
    }
    return table;
}();

__m128i load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

uint64_t bitsWhereEqual(const uint8_t* p, __m128i value) {
    return uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(load(p), value))));
}

// One bit a byte of the chunk's 48 bytes, set where it equals the byte of
// `values` at its place in its vector.
uint64_t chunkBitsWhereEqual(const uint8_t* p, const __m128i (&values)[kBytesPerPixel]) {
    uint64_t bits = 0;
    for (int k = 0; k < kBytesPerPixel; ++k)
        bits |= bitsWhereEqual(p + k * kVectorBytes, values[k]) << (k * kVectorBytes);
    return bits;
}

// The bit of each pixel's first byte, pixel i at bit i.
uint32_t firstByteBits(uint64_t byteBits) {
    uint32_t bits = 0;
    for (int group = 0; group < kClassChunkPixels / kGroupPixels; ++group) {
        const uint64_t groupBits = byteBits >> (group * kGroupBytes) & ((1u << kGroupBytes) - 1);
        bits |= uint32_t(kFirstByteBits[size_t(groupBits)]) << (group * kGroupPixels);
    }
    return bits;
}

void setChunkBits(uint64_t* words, int chunk, uint32_t bits) {
    constexpr int kChunksPerWord = 64 / kClassChunkPixels;
    words[chunk / kChunksPerWord] |= uint64_t(bits & 0xffff)
                                     << (chunk % kChunksPerWord * kClassChunkPixels);
}

void addKeyedBits(uint64_t* clear, uint64_t* opaque, int chunk, uint32_t keyed) {
    setChunkBits(clear, chunk, keyed);
    setChunkBits(opaque, chunk, ~keyed);
}

using LaneShuffle = std::array<int8_t, kVectorBytes>;
constexpr int8_t kZeroByte = -128;  // a shuffle index that yields 0

// From vector k of a chunk, the bytes of channel c, each at its pixel's place.
constexpr LaneShuffle gatherShuffle(int vector, int channel) {
    LaneShuffle shuffle{};
    for (int pixel = 0; pixel < kVectorBytes; ++pixel) {
        const int at = pixel * kBytesPerPixel + channel - vector * kVectorBytes;
        shuffle[size_t(pixel)] = at >= 0 && at < kVectorBytes ? int8_t(at) : kZeroByte;
    }
    return shuffle;
}

using ChannelShuffles = std::array<LaneShuffle, kBytesPerPixel>;
alignas(kVectorBytes) constexpr std::array<ChannelShuffles, kBytesPerPixel> kGathers = {
    {{gatherShuffle(0, 0), gatherShuffle(1, 0), gatherShuffle(2, 0)},
     {gatherShuffle(0, 1), gatherShuffle(1, 1), gatherShuffle(2, 1)},
     {gatherShuffle(0, 2), gatherShuffle(1, 2), gatherShuffle(2, 2)}}};

// One channel of the chunk's 16 pixels, a byte each.
SSSE3_FUNCTION __m128i channel(const uint8_t* chunk, int c) {
    __m128i gathered = _mm_setzero_si128();
    for (int k = 0; k < kBytesPerPixel; ++k) {
        const __m128i shuffle =
            _mm_load_si128(reinterpret_cast<const __m128i*>(kGathers[size_t(c)][size_t(k)].data()));
        gathered =
            _mm_or_si128(gathered, _mm_shuffle_epi8(load(chunk + k * kVectorBytes), shuffle));
    }
    return gathered;
}

uint32_t bitsWhereSet(__m128i bytes) {
    return uint32_t(_mm_movemask_epi8(bytes));
}

SSSE3_FUNCTION void colourKeyChunksShuffled(uint64_t* clear, uint64_t* opaque,
                                            const uint8_t* pixels, int chunks, uint32_t key) {
    const __m128i blue = _mm_set1_epi8(char(key)), green = _mm_set1_epi8(char(key >> 8)),
                  red = _mm_set1_epi8(char(key >> 16));
    for (int c = 0; c < chunks; ++c, pixels += kChunkBytes) {
        const __m128i keyed =
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(channel(pixels, 0), blue),
                                        _mm_cmpeq_epi8(channel(pixels, 1), green)),
                          _mm_cmpeq_epi8(channel(pixels, 2), red));
        addKeyedBits(clear, opaque, c, bitsWhereSet(keyed));
    }
}

SSSE3_FUNCTION void maskChunksShuffled(uint64_t* clear, uint64_t* opaque, const uint8_t* mask,
                                       int chunks) {
    for (int c = 0; c < chunks; ++c, mask += kChunkBytes) {
        const __m128i blue = channel(mask, 0);
        setChunkBits(clear, c, bitsWhereSet(_mm_cmpeq_epi8(blue, _mm_set1_epi8(-1))));
        setChunkBits(opaque, c, bitsWhereSet(_mm_cmpeq_epi8(blue, _mm_setzero_si128())));
    }
}

}  // namespace

void colourKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* pixels, int chunks,
                     uint32_t key) {
    if (hasByteShuffle(activeIsa())) {
        colourKeyChunksShuffled(clear, opaque, pixels, chunks, key);
        return;
    }
    alignas(kVectorBytes) uint8_t pattern[kChunkBytes];
    for (int i = 0; i < kChunkBytes; ++i) pattern[i] = uint8_t(key >> (8 * (i % kBytesPerPixel)));
    const __m128i keys[kBytesPerPixel] = {load(pattern), load(pattern + kVectorBytes),
                                          load(pattern + 2 * kVectorBytes)};
    for (int c = 0; c < chunks; ++c, pixels += kChunkBytes) {
        const uint64_t equal = chunkBitsWhereEqual(pixels, keys);
        addKeyedBits(clear, opaque, c, firstByteBits(equal & equal >> 1 & equal >> 2));
    }
}

void indexKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* indices, int chunks,
                    uint8_t key) {
    const __m128i keys = _mm_set1_epi8(char(key));
    for (int c = 0; c < chunks; ++c, indices += kClassChunkPixels)
        addKeyedBits(clear, opaque, c, uint32_t(bitsWhereEqual(indices, keys)));
}

void maskChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* mask, int chunks) {
    if (hasByteShuffle(activeIsa())) {
        maskChunksShuffled(clear, opaque, mask, chunks);
        return;
    }
    const __m128i all[kBytesPerPixel] = {_mm_set1_epi8(-1), _mm_set1_epi8(-1), _mm_set1_epi8(-1)};
    const __m128i none[kBytesPerPixel] = {_mm_setzero_si128(), _mm_setzero_si128(),
                                          _mm_setzero_si128()};
    for (int c = 0; c < chunks; ++c, mask += kChunkBytes) {
        setChunkBits(clear, c, firstByteBits(chunkBitsWhereEqual(mask, all)));
        setChunkBits(opaque, c, firstByteBits(chunkBitsWhereEqual(mask, none)));
    }
}

}  // namespace velkan::sse2
#endif
