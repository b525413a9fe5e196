/*
 * Fills the shared blend table at compile time, so it is ready before any code runs.
 */
#include "graphics/pixels/blend_table.h"

namespace velkan {
namespace {

constexpr BlendTable makeBlendTable() {
    BlendTable table{};
    for (int a = 0; a <= kMaxChannel; ++a) {
        for (int b = 0; b <= kMaxChannel; ++b)
            table[a][b] = uint8_t(blendWeight(uint8_t(a), uint8_t(b)));
    }
    return table;
}

}  // namespace

// The header's extern declaration gives this constant external linkage; without it other files
// could not link to it.
constexpr BlendTable blendTable = makeBlendTable();

}  // namespace velkan
