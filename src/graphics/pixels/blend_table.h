#pragma once
#include <array>
#include <cstdint>

#include "graphics/graphics_constants.h"

namespace velkan {

// floor(a * b / 255): how every blend weighs a colour value a by a weight b.
constexpr uint16_t blendWeight(uint8_t a, uint8_t b) {
    return uint16_t(a * b) / kMaxChannel;
}

// blendWeight in 16-bit arithmetic, which vectorises twice as wide: for
// x = a * b <= 255 * 255, (x + 1 + x / 256) / 256 is floor(x / 255).
constexpr uint8_t weigh(uint8_t a, uint8_t b) {
    uint16_t x = uint16_t(a * b);
    return uint8_t(uint16_t(x + 1 + (x >> 8)) >> 8);
}

constexpr bool weighIsBlendWeight() {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            if (weigh(uint8_t(a), uint8_t(b)) != blendWeight(uint8_t(a), uint8_t(b))) return false;
        }
    }
    return true;
}
static_assert(weighIsBlendWeight());

// floor(x / 255) for x <= 255 * 255 by a multiply-high, which the
// vectoriser makes two instructions on 16-bit lanes.
constexpr uint16_t divideBy255(uint16_t x) {
    constexpr uint32_t kReciprocal = 0x8081;  // 2^23 / 255, rounded up
    return uint16_t(uint16_t((uint32_t(x) * kReciprocal) >> 16) >> 7);
}

// T[s][o] + T[d][255 - o]: a colour value s laid over d with opacity o.
constexpr uint8_t blendOver(uint8_t s, uint8_t d, uint8_t opacity) {
    return uint8_t(weigh(s, opacity) + weigh(d, uint8_t(kMaxChannel - opacity)));
}

// blendTable[a][b] = blendWeight(a, b), built once. Symmetric: a row
// blendTable[w] weighs any value by w. Pixel loops that the compiler
// vectorises compute blendWeight instead of looking it up.
using BlendTable = std::array<std::array<uint8_t, 256>, 256>;
extern const BlendTable blendTable;

}  // namespace velkan
