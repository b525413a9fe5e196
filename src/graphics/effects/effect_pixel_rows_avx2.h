#pragma once
#include <cstdint>

#include "graphics/effects/effect_pixel_rows.h"

// The mask fade of effect_pixel_rows in AVX2,
// for processors that have it (avx2::supported()): whole chunks only.
namespace velkan::avx2 {

// listChangedChunks 16 chunks at a time.
int listChangedChunks(uint16_t* changed, const MaskRange* ranges, int chunks, int32_t level,
                      int32_t previousLevel);

void fadeChunks(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int32_t level);

}  // namespace velkan::avx2
