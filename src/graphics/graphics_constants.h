#pragma once
#include <cstddef>
#include <cstdint>

#include "base/picture_constants.h"

namespace velkan {

inline constexpr int kMaxPluginEntries = 50;       // `spi` registrations
inline constexpr int kMaxTextPictureColours = 11;  // cells of a ':s' picture

// What an optional picture that is found nowhere becomes: black, this size.
inline constexpr int kOptionalPictureSide = 2;

// Image decoder plug-ins.
inline constexpr const char* kGetPictureEntry = "GetPicture";

// The picture loader's own messages.
inline constexpr const char* kLoadFailedMessage = "ロード失敗!";
inline constexpr const char* kUncompressedBmpMemberMessage = "BMPが圧縮されていません";
inline constexpr const char* kMaskWithCellsMessage =
    "画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。";

// The colour backgrounds named by a word.
inline constexpr const char* kBlackBackground = "black";
inline constexpr const char* kWhiteBackground = "white";
inline constexpr int32_t kBlackColour = 0x000000;
inline constexpr int32_t kWhiteColour = 0xffffff;
inline constexpr char kColourBackgroundMark = '#';  // "#rrggbb"

// The text window's layer: windowColour when a picture is the background,
// and the two pixels wider and higher it is presented, for the shadow.
inline constexpr int32_t kWindowPictureColour = -1;
inline constexpr int kShadowMargin = 2;

// Glyphs are drawn at three times the cell size and filtered down.
inline constexpr int kGlyphScale = 3;
inline constexpr int kFilterShift = 4;  // the 3 x 3 weights 1 2 1 / 2 4 2 / 1 2 1 sum to 16
// Some ten thousand filtered cells of the default size, more than the kanji
// a story uses; past it the least recently drawn cells leave first.
inline constexpr size_t kCoverageCacheBytes = size_t(8) << 20;

inline constexpr int kSpriteCount = 256;    // sprite numbers 0..255
inline constexpr int32_t kAllSprites = -1;  // `csp` of every sprite
inline constexpr int kOverlayCount = 100;   // bars and number displays, 0..99
inline constexpr int32_t kNoOverlay = -1;   // the x of an unused bar or number

}  // namespace velkan
