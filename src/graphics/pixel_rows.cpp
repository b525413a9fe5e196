#include "graphics/pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/blend_table.h"

// Speed comes from the compiler's vectoriser: keyed and masked rows first
// spread each pixel's opacity over its three bytes (with portable vector
// shuffles, 16 pixels at a time), then blend byte by byte in plain loops.
// On x86-64 each row function also gets an AVX2 version, chosen at run time
// when the processor has it.
#if defined(__x86_64__)
#define ROW_FUNCTION __attribute__((target_clones("avx2", "default")))
#else
#define ROW_FUNCTION
#endif

namespace velkan {
namespace {

constexpr int kVectorBytes = 16;
constexpr int kChunkPixels = 16;  // three vectors
constexpr int kSpanPixels = 256;  // opacities worked out ahead of one blend loop

using Bytes = uint8_t __attribute__((vector_size(kVectorBytes)));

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

// Each byte laid over with its own opacity.
ROW_FUNCTION void blendByOpacity(uint8_t* __restrict d, const uint8_t* __restrict s,
                                 const uint8_t* __restrict opacity, int bytes) {
    for (int i = 0; i < bytes; ++i) d[i] = blendOver(s[i], d[i], opacity[i]);
}

// Where the opacity is all ones the source byte, elsewhere the destination's.
ROW_FUNCTION void selectByOpacity(uint8_t* __restrict d, const uint8_t* __restrict s,
                                  const uint8_t* __restrict opacity, int bytes) {
    for (int i = 0; i < bytes; ++i) d[i] = uint8_t((s[i] & opacity[i]) | (d[i] & ~opacity[i]));
}

// 0 over the key's pixels, `level` over the others.
ROW_FUNCTION void keyOpacity(uint8_t* __restrict opacity, const uint8_t* __restrict s, int count,
                             ColourKey key, uint8_t level) {
    const uint8_t b = key.blue, g = key.green, r = key.red;
    const Chunk keyChunk = {Bytes{b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b},
                            Bytes{g, r, b, g, r, b, g, r, b, g, r, b, g, r, b, g},
                            Bytes{r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r}};
    int i = 0;
    for (; i + kChunkPixels <= count; i += kChunkPixels) {
        Chunk source = loadChunk(s + i * kBytesPerPixel), equal;
        for (int k = 0; k < 3; ++k) equal.part[k] = (Bytes)(source.part[k] == keyChunk.part[k]);
        Chunk keyed = wholePixels(equal);
        for (int k = 0; k < 3; ++k) keyed.part[k] = ~keyed.part[k] & level;
        storeChunk(opacity + i * kBytesPerPixel, keyed);
    }
    for (; i < count; ++i) {
        const uint8_t* c = s + i * kBytesPerPixel;
        bool isKey = c[0] == key.blue && c[1] == key.green && c[2] == key.red;
        std::memset(opacity + i * kBytesPerPixel, isKey ? 0 : level, kBytesPerPixel);
    }
}

// 255 - M over each pixel, with M the blue byte of its mask pixel.
ROW_FUNCTION void maskOpacity(uint8_t* __restrict opacity, const uint8_t* __restrict mask,
                              int count) {
    int i = 0;
    for (; i + kChunkPixels <= count; i += kChunkPixels) {
        Chunk spread = spreadFirstBytes(loadChunk(mask + i * kBytesPerPixel));
        for (Bytes& part : spread.part) part = kMaxChannel - part;
        storeChunk(opacity + i * kBytesPerPixel, spread);
    }
    for (; i < count; ++i)
        std::memset(opacity + i * kBytesPerPixel, kMaxChannel - mask[i * kBytesPerPixel],
                    kBytesPerPixel);
}

ROW_FUNCTION void weighOpacity(uint8_t* __restrict opacity, int bytes, uint8_t level) {
    for (int i = 0; i < bytes; ++i) opacity[i] = uint8_t(blendWeight(opacity[i], level));
}

// Runs `work(first pixel, pixels, opacity row)` over the row in spans that
// fit the opacity buffer.
template <class Work>
void inSpans(int count, Work work) {
    uint8_t opacity[kSpanPixels * kBytesPerPixel];
    for (int first = 0; first < count; first += kSpanPixels) {
        work(first, std::min(kSpanPixels, count - first), opacity);
    }
}

}  // namespace

ROW_FUNCTION void blendRow(uint8_t* __restrict d, const uint8_t* __restrict s, int count,
                           uint8_t level) {
    for (int i = 0; i < count * kBytesPerPixel; ++i) d[i] = blendOver(s[i], d[i], level);
}

void keyedRow(uint8_t* d, const uint8_t* s, int count, ColourKey key, bool blend, uint8_t level) {
    inSpans(count, [&](int first, int pixels, uint8_t* opacity) {
        const size_t offset = size_t(first) * kBytesPerPixel;
        keyOpacity(opacity, s + offset, pixels, key, blend ? level : uint8_t(kMaxChannel));
        if (blend) {
            blendByOpacity(d + offset, s + offset, opacity, pixels * kBytesPerPixel);
        } else {
            selectByOpacity(d + offset, s + offset, opacity, pixels * kBytesPerPixel);
        }
    });
}

void maskedRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, bool withLevel,
               uint8_t level) {
    inSpans(count, [&](int first, int pixels, uint8_t* opacity) {
        const size_t offset = size_t(first) * kBytesPerPixel;
        maskOpacity(opacity, s + offset + maskOffset, pixels);
        if (withLevel) weighOpacity(opacity, pixels * kBytesPerPixel, level);
        blendByOpacity(d + offset, s + offset, opacity, pixels * kBytesPerPixel);
    });
}

}  // namespace velkan
