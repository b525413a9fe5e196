#pragma once
#include <cstdint>

namespace velkan {

inline constexpr int32_t kScriptCapacity = 0x500000;  // 5,242,880 bytes, the NUL included
inline constexpr int kScriptFileCount = 100;          // "0.txt" ... "99.txt"
inline constexpr int32_t kNoScriptFile = 9999999;     // fileEndOffsets entry of a missing file

inline constexpr int kMaxNameLength = 254;      // command names, labels, string literals
inline constexpr int kMaxArgumentLength = 255;  // a string argument's buffer, its NUL aside
inline constexpr int kMaxNumberDigits = 18;
inline constexpr int kMaxLabels = 5000;

inline constexpr int kVariableCount = 4096;
inline constexpr int kLocalVariableCount = 200;  // 0-199 belong to the current game
inline constexpr int kMaxAliases = 4096;         // per alias table
inline constexpr int32_t kNoBound = -1;          // an upper bound of -1: the variable is free

inline constexpr int kCallStackDepth = 1000;  // gosub and every other subroutine call
inline constexpr char kJumpMarker = '~';      // where jumpf and jumpb land

inline constexpr int kExcerptCapacity = 1999;  // bytes of script shown with an error

}  // namespace velkan
