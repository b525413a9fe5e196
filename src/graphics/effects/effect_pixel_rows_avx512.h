#pragma once
#include <cstdint>

// The mask fade of effect_pixel_rows in AVX-512, for processors that have it
// (avx512::supported()): the listed chunks two at a time, so an odd count
// leaves the last one to the caller. Answers how many it faded.
namespace velkan::avx512 {

int fadeChunkPairs(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                   const uint16_t* changed, int changedCount, int32_t level);

}  // namespace velkan::avx512
