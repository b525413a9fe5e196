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
// levels later.
void fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                int bytes, int32_t level);

}  // namespace velkan
