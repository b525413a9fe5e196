#pragma once
#include <cstdint>

#include "base/row_clones.h"

// Pixel rows of the text window are worked 32 bytes at a time, the even and
// the odd bytes of 16-bit lanes apart, so nothing needs widening; each row
// function has its AVX2 clone.

namespace velkan {

using PixelWords = uint16_t __attribute__((vector_size(32)));
inline constexpr int kPixelWordsBytes = sizeof(PixelWords);

// Every byte of `bytes` weighed by the byte of `weights` at its place, as
// weigh does it. By reference: vector arguments would differ between the
// clones' calling conventions.
[[gnu::always_inline]] inline void weighBytes(PixelWords& bytes, const PixelWords& weights) {
    PixelWords even = (bytes & 0xFF) * (weights & 0xFF);
    PixelWords odd = (bytes >> 8) * (weights >> 8);
    even = (even + 1 + (even >> 8)) >> 8;  // floor(x / 255) for x <= 255 * 255
    odd = (odd + 1 + (odd >> 8)) >> 8;
    bytes = even | (odd << 8);
}

}  // namespace velkan
