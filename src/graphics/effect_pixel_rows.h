#pragma once
#include <cstdint>

namespace velkan {

// The per-row work of the effects that blend in pixel memory, on `bytes`
// bytes of 24-bit rows. Every blend is T[255 - w][old] + T[w][new].

// The bytes whose index has the parity get w = level; the others keep `out`.
void blendAlternateBytes(uint8_t* out, const uint8_t* old, const uint8_t* fresh, int bytes,
                         int parity, uint8_t level);

// Each byte's weight is level - m, cut to 0..255, with m its byte of the mask
// row: a byte starts changing when the level passes m and is new 255
// levels later. Frames go up from `previousLevel` (0 before the first), so
// bytes still at weight 0 and bytes that were new at the previous level may
// be left alone: `out` holds the old and the new there already.
void fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                int bytes, int32_t level, int32_t previousLevel);

}  // namespace velkan
