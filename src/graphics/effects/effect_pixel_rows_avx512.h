#pragma once
#include <cstdint>

#include "graphics/effects/effect_pixel_rows.h"

// The mask fade of effect_pixel_rows in AVX-512, for processors that have it
// (avx512::supported()): the listed chunks two at a time, so an odd count
// leaves the last one to the caller. Answers how many it faded.
namespace velkan::avx512 {

// listChangedChunks 32 chunks at a time, where the processor can also
// compress 16-bit lanes.
bool listsChunks();
int listChangedChunks(uint16_t* changed, const MaskRange* ranges, int chunks, int32_t level,
                      int32_t previousLevel);

int fadeChunkPairs(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                   const uint16_t* changed, int changedCount, int32_t level);

}  // namespace velkan::avx512
