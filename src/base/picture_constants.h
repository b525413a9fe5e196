#pragma once
#include <cstddef>
#include <cstdint>

namespace velkan {

// Picture::transMode: how drawPicture treats the source's pixels.
inline constexpr int32_t kTransTopLeftKey = 0;   // the top-left pixel's colour is transparent
inline constexpr int32_t kTransAlphaMask = 1;    // each cell's right half is its mask
inline constexpr int32_t kTransExplicitKey = 2;  // keyRed/keyGreen/keyBlue or keyIndex
inline constexpr int32_t kTransOpaque = 3;
inline constexpr int32_t kTransTopRightKey = 4;

// Picture::alphaLevel when no whole-picture opacity applies.
inline constexpr int32_t kNoAlphaLevel = -1;
inline constexpr int32_t kMaxChannel = 255;

// Picture::cellInterval values that are not plain milliseconds.
inline constexpr int32_t kPerCellTimes = -1;        // each cell's time is in cellTimes
inline constexpr int32_t kNeverAdvance = 0xFFFFFF;  // 16777215

// Picture::animLoop: what happens after the last cell.
inline constexpr int32_t kLoopRepeat = 0;
inline constexpr int32_t kLoopOnce = 1;
inline constexpr int32_t kLoopBackAndForth = 2;
inline constexpr int32_t kLoopNone = 3;

inline constexpr int kTrueColourBits = 24;  // what every picture the program makes has
inline constexpr int kBytesPerPixel = kTrueColourBits / 8;  // blue, green, red
inline constexpr int kPaletteBits = 8;    // the one palette depth drawPicture draws
inline constexpr int kPaletteSize = 256;  // entries of an 8-bit picture's palette
// The largest picture a file may make. SPB stores each side in 16 bits; the
// byte limit keeps a small broken JPEG header from claiming gigabytes.
inline constexpr int kMaxPictureSide = 65535;
inline constexpr size_t kMaxPictureBytes = size_t(1) << 28;

}  // namespace velkan
