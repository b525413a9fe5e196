#pragma once
#include <cstdint>

// The pixel classes of opacity_classes in AVX2, for processors that have
// it: a word of bits for each chunk of 32 pixels, whole chunks only.
namespace velkan::avx2 {

inline constexpr int kClassChunkPixels = 32;

// Clear bits over the pixels of the key colour.
void colourKeyChunks(uint32_t* clear, const uint8_t* pixels, int chunks, uint32_t key);
void indexKeyChunks(uint32_t* clear, const uint8_t* indices, int chunks, uint8_t key);
// Clear bits over blue bytes of 255, opaque bits over blue bytes of 0.
void maskChunks(uint32_t* clear, uint32_t* opaque, const uint8_t* mask, int chunks);

}  // namespace velkan::avx2
