#pragma once
#include <cstdint>

// The pixel classes of opacity_classes 16 pixels at a time for the paths
// below AVX2, in the instructions every x86-64 processor has and, on v2,
// SSSE3's byte shuffle: chunk
// c sets bits 16 (c % 4) and up of word c / 4 of the clear and opaque sets,
// which come in zeroed.
namespace velkan::sse2 {

inline constexpr int kClassChunkPixels = 16;

// The pixels of the key colour clear, the others opaque.
void colourKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* pixels, int chunks,
                     uint32_t key);
void indexKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* indices, int chunks,
                    uint8_t key);
// Blue bytes of 255 clear, of 0 opaque.
void maskChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* mask, int chunks);

}  // namespace velkan::sse2
