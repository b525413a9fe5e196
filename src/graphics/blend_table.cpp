/*
 * Computes at compile time the table of a * b / 255, rounded down: entry [200][128] is 100.
 */
#include "graphics/blend_table.h"

#include "graphics/graphics_constants.h"

namespace velkan {
namespace {

constexpr BlendTable makeBlendTable() {
    BlendTable table{};
    for (int a = 0; a <= kMaxChannel; ++a) {
        for (int b = 0; b <= kMaxChannel; ++b) table[a][b] = uint8_t(a * b / kMaxChannel);
    }
    return table;
}

}  // namespace

constexpr BlendTable blendTable = makeBlendTable();

}  // namespace velkan
