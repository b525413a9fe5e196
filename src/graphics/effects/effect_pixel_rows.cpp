#include "graphics/effects/effect_pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/effects/effect_pixel_rows_avx2.h"
#include "graphics/effects/effect_pixel_rows_avx512.h"
#include "graphics/effects/effect_pixel_rows_sse2.h"
#include "graphics/pixels/blend_avx512.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/isa_clones.h"
#include "graphics/pixels/pixel_rows_avx2.h"

// Plain loops for the compiler's vectoriser, compiled for each processor
// path (isa_clones.h). The mask fade's whole chunks take the AVX2 rows of
// effect_pixel_rows_avx2 on the AVX2 path (in pairs those of
// effect_pixel_rows_avx512 on the AVX-512 path) and the SSE2 rows of
// effect_pixel_rows_sse2 below it, only the leftovers the plain loops.

namespace velkan {

namespace {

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

// floor(v * w / 255) for w below 255 as the high half of one 16-bit
// product, v * (257 w + 1): one instruction a lane once vectorised.
constexpr uint16_t productHighWeight(uint8_t w) {
    return uint16_t(257 * w + 1);
}
constexpr uint16_t weighByProductHigh(uint16_t v, uint16_t weight) {
    return uint16_t((uint32_t(v) * weight) >> 16);
}
constexpr bool productHighIsBlendWeight() {
    for (int v = 0; v < 256; ++v) {
        for (int w = 0; w < kMaxChannel; ++w) {
            if (weighByProductHigh(uint16_t(v), productHighWeight(uint8_t(w))) !=
                blendWeight(uint8_t(v), uint8_t(w)))
                return false;
        }
    }
    return true;
}
static_assert(productHighIsBlendWeight());

// Two bytes at a time as one 16-bit word, the byte of the parity renewed in
// its half from one word of pairs by `blend`: no shuffles, so every lane
// does useful work, and the half fixed for each parity keeps every shift
// constant. A plain loop of words for the vectoriser.
template <int Parity, class Blend>
[[gnu::always_inline]] inline void renewHalfWords(uint8_t* __restrict out,
                                                  const uint8_t* __restrict pairs, int words,
                                                  Blend blend) {
    constexpr int shift = 8 * Parity;
    constexpr uint16_t kept = uint16_t(0xff00u >> shift);
    for (int j = 0; j < words; ++j) {
        uint16_t p, w;
        std::memcpy(&p, pairs + 2 * j, sizeof p);
        std::memcpy(&w, out + 2 * j, sizeof w);
        w = uint16_t((w & kept) | (blend(p) << shift));
        std::memcpy(out + 2 * j, &w, sizeof w);
    }
}

// Levels 0 and 255 are one of the pair as it is; the others weigh both.
template <int Parity>
[[gnu::always_inline]] inline void blendHalfWords(uint8_t* __restrict out,
                                                  const uint8_t* __restrict pairs, int words,
                                                  uint8_t level) {
    if (level == 0 || level == kMaxChannel) {
        const int taken = level == 0 ? 0 : 8;
        renewHalfWords<Parity>(out, pairs, words, [taken](uint16_t p) {
            return uint16_t((p >> taken) & kMaxChannel);
        });
        return;
    }
    const uint16_t oldWeight = productHighWeight(uint8_t(kMaxChannel - level));
    const uint16_t newWeight = productHighWeight(level);
    renewHalfWords<Parity>(out, pairs, words, [=](uint16_t p) {
        return uint16_t(weighByProductHigh(p & kMaxChannel, oldWeight) +
                        weighByProductHigh(p >> 8, newWeight));
    });
}

void blendEvenBytes(uint8_t* __restrict out, const uint8_t* __restrict pairs, int words,
                    uint8_t level) {
    blendHalfWords<0>(out, pairs, words, level);
}

void blendOddBytes(uint8_t* __restrict out, const uint8_t* __restrict pairs, int words,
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

namespace {

template <Isa>
void blendAlternatePairs(uint8_t* out, const uint8_t* pairs, int bytes, int parity, uint8_t level) {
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

}  // namespace

void blendAlternateBytes(uint8_t* out, const uint8_t* pairs, int bytes, int parity, uint8_t level) {
    onActivePath([&](auto path) {
        blendAlternatePairs<decltype(path)::value>(out, pairs, bytes, parity, level);
    });
}

void portable::blendAlternateBytes(uint8_t* out, const uint8_t* pairs, int bytes, int parity,
                                   uint8_t level) {
    blendAlternatePairs<Isa::Baseline>(out, pairs, bytes, parity, level);
}

void findMaskRanges(MaskRange* ranges, const uint8_t* mask, int bytes) {
    for (int i = 0; i + kFadeChunkBytes <= bytes; i += kFadeChunkBytes, ++ranges) {
        const auto [least, greatest] = std::minmax_element(mask + i, mask + i + kFadeChunkBytes);
        *ranges = {*least, *greatest};
    }
}

int listChangedChunks(uint16_t* changed, const MaskRange* ranges, int chunks, int32_t level,
                      int32_t previousLevel) {
#if defined(__x86_64__)
    if (avx512::listsChunks()) {
        return avx512::listChangedChunks(changed, ranges, chunks, level, previousLevel);
    }
    if (avx2::supported()) {
        return avx2::listChangedChunks(changed, ranges, chunks, level, previousLevel);
    }
#endif
    return portable::listChangedChunks(changed, ranges, chunks, level, previousLevel);
}

int portable::listChangedChunks(uint16_t* changed, const MaskRange* ranges, int chunks,
                                int32_t level, int32_t previousLevel) {
    int count = 0;
    for (int c = 0; c < chunks; ++c) {
        changed[count] = uint16_t(c);
        count += fadeChanges(ranges[c], level, previousLevel);
    }
    return count;
}

namespace {

void fadeBytes(uint8_t* __restrict out, const uint8_t* __restrict old,
               const uint8_t* __restrict fresh, const uint8_t* __restrict mask, int from, int to,
               int32_t level) {
    for (int k = from; k < to; ++k) {
        out[k] = fadeByte(old[k], fresh[k], fadeWeight(int16_t(level), mask[k]));
    }
}

}  // namespace

void fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int bytes, int32_t level) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        const int paired =
            avx512::supported()
                ? avx512::fadeChunkPairs(out, old, fresh, mask, changed, changedCount, level)
                : 0;
        avx2::fadeChunks(out, old, fresh, mask, changed + paired, changedCount - paired, level);
    } else {
        sse2::fadeChunks(out, old, fresh, mask, changed, changedCount, level);
    }
    fadeBytes(out, old, fresh, mask, bytes / kFadeChunkBytes * kFadeChunkBytes, bytes, level);
#else
    portable::fadeByMask(out, old, fresh, mask, changed, changedCount, bytes, level);
#endif
}

// Each chunk in a plain loop for the vectoriser.
void portable::fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh,
                          const uint8_t* mask, const uint16_t* changed, int changedCount, int bytes,
                          int32_t level) {
    for (int i = 0; i < changedCount; ++i) {
        const int at = changed[i] * kFadeChunkBytes;
        fadeBytes(out + at, old + at, fresh + at, mask + at, 0, kFadeChunkBytes, level);
    }
    fadeBytes(out, old, fresh, mask, bytes / kFadeChunkBytes * kFadeChunkBytes, bytes, level);
}

}  // namespace velkan
