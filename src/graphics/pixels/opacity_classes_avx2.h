#pragma once
#include <cstdint>
#include <cstring>

// The pixel classes of opacity_classes in AVX2, for processors that have
// it, on whole chunks of 32 pixels: chunk c sets bits 32 (c % 2) and up of
// word c / 2 of the clear and opaque sets, which come in zeroed.
namespace velkan::avx2 {

inline constexpr int kClassChunkPixels = 32;

// The pixels of the key colour clear, the others opaque.
void colourKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* pixels, int chunks,
                     uint32_t key);
void indexKeyChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* indices, int chunks,
                    uint8_t key);
// Blue bytes of 255 clear, of 0 opaque.
void maskChunks(uint64_t* clear, uint64_t* opaque, const uint8_t* mask, int chunks);

// One chunk's bits, pixel i at bit i.
struct ChunkClasses {
    uint32_t clear = 0;
    uint32_t opaque = 0;
};
// Chunk c's bits as its half of word c / 2, stored straight: on x86-64 the
// low half of a word comes first in memory.
inline void setChunkBits(uint64_t* words, int chunk, uint32_t bits) {
    std::memcpy(reinterpret_cast<uint8_t*>(words) + size_t(chunk) * sizeof bits, &bits,
                sizeof bits);
}
}  // namespace velkan::avx2
