#pragma once
#include <cstdint>

#include "graphics/effects/effect_pixel_rows.h"

// The mask fade of effect_pixel_rows in the instructions every x86-64
// processor has, for the paths below AVX2: whole chunks only, each as two
// 16-byte vectors.
namespace velkan::sse2 {

void fadeChunks(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int32_t level);

}  // namespace velkan::sse2
