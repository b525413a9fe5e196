#pragma once
#include <cstdint>

namespace velkan {

struct OpacityBits;

// The per-row work of drawPicture on 24-bit rows of `count` pixels. Every
// blend is the sum of two blendTable entries: D = T[S][o] + T[D][255 - o].

// A colour that is left out, blue, green, red.
struct ColourKey {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
};

// o = level for every pixel.
void blendRow(uint8_t* d, const uint8_t* s, int count, uint8_t level);
// Pixels equal to the key are left out; the others are copied, or blended
// with o = level when `blend` is set.
void keyedRow(uint8_t* d, const uint8_t* s, int count, ColourKey key, bool blend, uint8_t level);
// The mask value M of each pixel is the blue byte `maskOffset` bytes to the
// right (0 opaque, 255 clear): o = 255 - M, or T[255 - M][level] when
// `withLevel` is set.
void maskedRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
               uint8_t level);

// maskedRow that also classes the pixels into `bits` as classifyByMask
// does: a row's first draw finds its classes from the mask it blends with.
void maskedRowClassing(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
                       uint8_t level, OpacityBits& bits);

// The same blends without processor-specific code: what processors
// without AVX2 run, callable everywhere so that tests hold them to the table.
namespace portable {
void blendRow(uint8_t* d, const uint8_t* s, int count, uint8_t level);
void maskedRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
               uint8_t level);
void maskedRowClassing(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
                       uint8_t level, OpacityBits& bits);
}  // namespace portable

}  // namespace velkan
