#pragma once
#include <cstdint>

#include "graphics/graphics_constants.h"

// The blends of pixel_rows in AVX2, for processors that have it. They work
// on whole chunks of 32 pixels; the caller takes care of the rest.
namespace velkan::avx2 {

inline constexpr int kChunkPixels = 32;
inline constexpr int kChunkBytes = kChunkPixels * kBytesPerPixel;

// Whether the kernels take the AVX2 path (or the AVX-512 one above it).
bool supported();

// o = level for every byte.
void blendChunks(uint8_t* d, const uint8_t* s, int chunks, uint8_t level);
// o = 255 - M, or T[255 - M][level] when `withLevel` is set, with M the blue
// byte of each pixel of `mask`.
void maskedChunks(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks, bool withLevel,
                  uint8_t level);

// The clear and opaque words of opacity_classes (in zeroed) that a row's
// first draw fills from chunk `firstChunk` on.
struct ClassWords {
    uint64_t* clear;
    uint64_t* opaque;
    int firstChunk;
};
// maskedChunks that also classes the pixels as maskChunks does.
void maskedChunksClassing(uint8_t* d, const uint8_t* s, const uint8_t* mask, int chunks,
                          bool withLevel, uint8_t level, ClassWords classes);

}  // namespace velkan::avx2
