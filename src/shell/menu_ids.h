#pragma once

namespace velkan {

// The menu bar's command identifiers. Font items take 0 up to
// kFontItemLimit - 1, one for each installed face.
inline constexpr int kMenuExit = 40001;
inline constexpr int kMenuFullScreen = 40002;
inline constexpr int kMenuWindow = 40003;
inline constexpr int kMenuDefaultFont = 40004;
inline constexpr int kMenuVersion = 40005;
inline constexpr int kMenuSkip = 40006;
inline constexpr int kMenuOnePage = 40007;
inline constexpr int kMenuDefaultStyle = 40008;
inline constexpr int kMenuSpeedSlow = 40014;
inline constexpr int kMenuSpeedNormal = 40015;
inline constexpr int kMenuSpeedFast = 40016;
inline constexpr int kMenuWaveOn = 40017;
inline constexpr int kMenuWaveOff = 40018;
inline constexpr int kMenuAutoMode = 40019;
inline constexpr int kMenuCdDrive = 40020;
inline constexpr int kMenuCdOn = 40021;
inline constexpr int kMenuCdOff = 40022;

inline constexpr int kFontItemLimit = 1000;

}  // namespace velkan
