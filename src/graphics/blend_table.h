#pragma once
#include <array>
#include <cstdint>

#include "graphics/graphics_constants.h"

namespace velkan {

// floor(a * b / 255): how every blend weighs a colour value a by a weight b.
constexpr uint16_t blendWeight(uint8_t a, uint8_t b) {
    return uint16_t(a * b) / kMaxChannel;
}

// T[s][o] + T[d][255 - o]: a colour value s laid over d with opacity o.
constexpr uint8_t blendOver(uint8_t s, uint8_t d, uint8_t opacity) {
    return uint8_t(blendWeight(s, opacity) + blendWeight(d, uint8_t(kMaxChannel - opacity)));
}

// blendTable[a][b] = blendWeight(a, b), built once. Symmetric: a row
// blendTable[w] weighs any value by w. Pixel loops that the compiler
// vectorises compute blendWeight instead of looking it up.
using BlendTable = std::array<std::array<uint8_t, 256>, 256>;
extern const BlendTable blendTable;

}  // namespace velkan
