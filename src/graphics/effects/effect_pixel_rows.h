#pragma once
#include <cstdint>

#include "graphics/graphics_constants.h"

namespace velkan {

// The per-row work of the effects that blend in pixel memory, on `bytes`
// bytes of 24-bit rows. Every blend is T[255 - w][old] + T[w][new].

// The old and the new value of each byte whose index has the parity, side by
// side: what a frame of alternate bytes reads, in half the bytes of the two
// rows. `pairs` holds pairedBytes(bytes).
constexpr int pairedBytes(int bytes) {
    return bytes + bytes % 2;
}
void pairAlternateBytes(uint8_t* pairs, const uint8_t* old, const uint8_t* fresh, int bytes,
                        int parity);

// The bytes whose index has the parity get w = level, from their pairs; the
// others keep `out`.
void blendAlternateBytes(uint8_t* out, const uint8_t* pairs, int bytes, int parity, uint8_t level);

// Mask rows give each pixel byte its mask value and are read in chunks of
// bytes; the least and the greatest mask value of each let a frame pass over
// a chunk it does not change without reading it.
inline constexpr int kFadeChunkBytes = 32;
struct MaskRange {
    uint8_t least = 0;
    uint8_t greatest = 0;
};
// The ranges of the whole chunks of a mask row, bytes / kFadeChunkBytes.
void findMaskRanges(MaskRange* ranges, const uint8_t* mask, int bytes);

// Bytes change at a level while previousLevel - 254 <= m < level; a chunk
// without such a byte is passed over, and in the middle of a fade most of
// the screen is old or new.
constexpr bool fadeChanges(const MaskRange& range, int32_t level, int32_t previousLevel) {
    return range.greatest >= previousLevel - (kMaxChannel - 1) && range.least < level;
}

// The indices of the chunks a frame changes, in order; answers how many.
// Rows of one mask row share them, and a list walked through keeps the
// fade free of branches that the processor would guess wrong.
int listChangedChunks(uint16_t* changed, const MaskRange* ranges, int chunks, int32_t level,
                      int32_t previousLevel);

// Each byte's weight is level - m, cut to 0..255, with m its byte of the mask
// row: a byte starts changing when the level passes m and is new 255
// levels later. Frames go up from the previous level (0 before the first),
// so only the listed chunks and the bytes after the row's last whole chunk
// are faded: `out` holds the old and the new elsewhere already.
void fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int bytes, int32_t level);

// The same without processor-specific code: what processors without AVX2
// run, callable everywhere so that tests hold them to the table.
namespace portable {
void blendAlternateBytes(uint8_t* out, const uint8_t* pairs, int bytes, int parity, uint8_t level);
void fadeByMask(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int bytes, int32_t level);
int listChangedChunks(uint16_t* changed, const MaskRange* ranges, int chunks, int32_t level,
                      int32_t previousLevel);
}  // namespace portable

}  // namespace velkan
