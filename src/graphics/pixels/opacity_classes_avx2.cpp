/*
 * Classes 32 pixels at a step by comparing vectors of bytes and packing each result into one bit a
 * pixel. Palette indices are compared as they lie, while 24-bit pixels first have their channels
 * gathered into a vector each. Every kernel handles whole chunks only and must run on a processor
 * with AVX2.
 */
#include "graphics/pixels/opacity_classes_avx2.h"

#if defined(__x86_64__)
#include "graphics/graphics_constants.h"
#include "graphics/pixels/channel_gather_avx2.h"

namespace velkan::avx2 {
namespace {

using gather::bitsWhereEqual;
using gather::channel;
using gather::lanePairs;
using gather::LanePairs;

constexpr int kChunkBytes = kClassChunkPixels * kBytesPerPixel;

// Takes the top bit of each byte, byte i to bit i, so a comparison's 0xFF becomes 1 and its 0
// stays 0.
AVX2_FUNCTION uint32_t bitsWhereSet(__m256i bytes) {
    return uint32_t(_mm256_movemask_epi8(bytes));
}

void addKeyedBits(uint64_t* clear, uint64_t* opaque, int chunk, uint32_t keyed) {
    setChunkBits(clear, chunk, keyed);
    // A keyed row has no translucent pixels, so the complement is the opaque set; all 32 bits
    // belong to this chunk.
    setChunkBits(opaque, chunk, ~keyed);
}

}  // namespace

AVX2_FUNCTION void colourKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* pixels,
                                   int chunks, uint32_t key) {
    // The key is split from its low byte up: 0xFF8040 gives blue 0x40, green 0x80 and red 0xFF.
    const __m256i blue = _mm256_set1_epi8(char(key)), green = _mm256_set1_epi8(char(key >> 8)),
                  red = _mm256_set1_epi8(char(key >> 16));
    for (int c = 0; c < chunks; ++c, pixels += kChunkBytes) {
        const LanePairs lanes = lanePairs(pixels);
        // A byte stays 0xFF only where all three channels match, so a pixel sharing just one or
        // two with the key remains opaque.
        const __m256i keyed =
            _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(channel<0>(lanes), blue),
                                              _mm256_cmpeq_epi8(channel<1>(lanes), green)),
                             _mm256_cmpeq_epi8(channel<2>(lanes), red));
        addKeyedBits(clear, opaque, c, bitsWhereSet(keyed));
    }
}

AVX2_FUNCTION void indexKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* indices,
                                  int chunks, uint8_t key) {
    for (int c = 0; c < chunks; ++c, indices += kClassChunkPixels) {
        addKeyedBits(clear, opaque, c, bitsWhereEqual(load(indices), key));
    }
}

AVX2_FUNCTION void maskChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* mask, int chunks) {
    for (int c = 0; c < chunks; ++c, mask += kChunkBytes) {
        const ChunkClasses classes = maskChunkClasses(mask);
        setChunkBits(clear, c, classes.clear);
        setChunkBits(opaque, c, classes.opaque);
    }
}

}  // namespace velkan::avx2
#endif
