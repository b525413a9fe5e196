#include "graphics/effects/effect_pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/effects/effect_pixel_rows_avx2.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/pixel_rows_avx2.h"
#include "graphics/pixels/row_clones.h"

// Plain loops for the compiler's vectoriser, each with its AVX2 clone; the
// mask fade takes the AVX2 blend of the picture rows where the processor has it.

namespace velkan {

namespace {

constexpr int kWordLanes = 16;
using Bytes = uint8_t __attribute__((vector_size(kWordLanes)));
using Words = uint16_t __attribute__((vector_size(2 * kWordLanes)));
using SignedWords = int16_t __attribute__((vector_size(2 * kWordLanes)));

// level - m, cut to 0..255; 16 bits are enough for every level.
uint16_t fadeWeight(int16_t level, uint8_t m) {
    return uint16_t(std::clamp<int16_t>(int16_t(level - m), 0, kMaxChannel));
}

// T[255 - w][old] + T[w][fresh], all in 16 bits so that the vectoriser
// keeps one lane width.
uint8_t fadeByte(uint8_t old, uint8_t fresh, uint16_t weight) {
    return uint8_t(divideBy255(uint16_t(old * (kMaxChannel - weight))) +
                   divideBy255(uint16_t(fresh * weight)));
}

// Two bytes at a time as one 16-bit word, the byte of the parity blended in
// its half from one word of pairs: no shuffles, so every lane does useful
// work. The words are written as vectors, with the half fixed for each
// parity, so that every shift is by a constant. Leftover words take the
// scalar path. Inlined into each parity's function, which gets the clones.
template <int Parity>
[[gnu::always_inline]] inline void blendHalfWords(uint8_t* __restrict out,
                                                  const uint8_t* __restrict pairs, int words,
                                                  uint8_t level) {
    constexpr int shift = 8 * Parity;
    constexpr uint16_t kept = uint16_t(0xff00u >> shift);
    const uint8_t oldWeight = uint8_t(kMaxChannel - level);
    int j = 0;
    for (; j + kWordLanes <= words; j += kWordLanes) {
        Words p, w;
        std::memcpy(&p, pairs + 2 * j, sizeof p);
        std::memcpy(&w, out + 2 * j, sizeof w);
        Words x = (p & kMaxChannel) * oldWeight;
        Words y = (p >> 8) * level;
        x = (x + 1 + (x >> 8)) >> 8;  // floor(x / 255), as weigh does it
        y = (y + 1 + (y >> 8)) >> 8;
        w = (w & kept) | ((x + y) << shift);
        std::memcpy(out + 2 * j, &w, sizeof w);
    }
    for (; j < words; ++j) {
        uint16_t w;
        std::memcpy(&w, out + 2 * j, 2);
        const uint16_t blended =
            uint16_t(weigh(pairs[2 * j], oldWeight) + weigh(pairs[2 * j + 1], level));
        w = uint16_t((w & kept) | (blended << shift));
        std::memcpy(out + 2 * j, &w, 2);
    }
}

ROW_FUNCTION void blendEvenBytes(uint8_t* __restrict out, const uint8_t* __restrict pairs,
                                 int words, uint8_t level) {
    blendHalfWords<0>(out, pairs, words, level);
}

ROW_FUNCTION void blendOddBytes(uint8_t* __restrict out, const uint8_t* __restrict pairs, int words,
                                uint8_t level) {
    blendHalfWords<1>(out, pairs, words, level);
}

}  // namespace

void pairAlternateBytes(uint8_t* pairs, const uint8_t* old, const uint8_t* fresh, int bytes,
                        int parity) {
    for (int i = parity; i < bytes; i += 2, pairs += 2) {
        pairs[0] = old[i];
        pairs[1] = fresh[i];
    }
}

void blendAlternateBytes(uint8_t* out, const uint8_t* pairs, int bytes, int parity, uint8_t level) {
    const int words = bytes / 2;
    if (parity == 0) {
        blendEvenBytes(out, pairs, words, level);
    } else {
        blendOddBytes(out, pairs, words, level);
    }
    const int last = bytes - 1;
    if (bytes % 2 == 1 && last % 2 == parity) {
        const uint8_t* pair = pairs + 2 * words;
        out[last] = uint8_t(weigh(pair[0], kMaxChannel - level) + weigh(pair[1], level));
    }
}

void findMaskRanges(MaskRange* ranges, const uint8_t* mask, int bytes) {
    for (int i = 0; i + kFadeChunkBytes <= bytes; i += kFadeChunkBytes, ++ranges) {
        const auto [least, greatest] = std::minmax_element(mask + i, mask + i + kFadeChunkBytes);
        *ranges = {*least, *greatest};
    }
}

namespace {

// The whole chunks a frame changes, each in a plain loop for the vectoriser.
ROW_FUNCTION void fadeChunks(uint8_t* __restrict out, const uint8_t* __restrict old,
                             const uint8_t* __restrict fresh, const uint8_t* __restrict mask,
                             const MaskRange* __restrict ranges, int chunks, int32_t level,
                             int32_t previousLevel) {
    const int16_t top = int16_t(level);
    for (int c = 0; c < chunks; ++c) {
        if (!fadeChanges(ranges[c], level, previousLevel)) continue;
        for (int k = c * kFadeChunkBytes; k < (c + 1) * kFadeChunkBytes; ++k) {
            out[k] = fadeByte(old[k], fresh[k], fadeWeight(top, mask[k]));
        }
    }
}

}  // namespace

void fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const MaskRange* ranges, int bytes, int32_t level, int32_t previousLevel) {
    const int chunks = bytes / kFadeChunkBytes;
#if defined(__x86_64__)
    if (avx2::supported()) {
        avx2::fadeChunks(out, old, fresh, mask, ranges, chunks, level, previousLevel);
    } else {
        fadeChunks(out, old, fresh, mask, ranges, chunks, level, previousLevel);
    }
#else
    fadeChunks(out, old, fresh, mask, ranges, chunks, level, previousLevel);
#endif
    for (int i = chunks * kFadeChunkBytes; i < bytes; ++i) {
        out[i] = fadeByte(old[i], fresh[i], fadeWeight(int16_t(level), mask[i]));
    }
}

}  // namespace velkan
