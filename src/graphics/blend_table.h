#pragma once
#include <array>
#include <cstdint>

namespace velkan {

// blendTable[a][b] = floor(a * b / 255). Every blend weighs its colours
// through it; being symmetric, a row blendTable[w] weighs any value by w.
using BlendTable = std::array<std::array<uint8_t, 256>, 256>;
extern const BlendTable blendTable;

}  // namespace velkan
