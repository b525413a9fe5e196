#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace velkan {

inline constexpr int kEffectTableSize = 256;
inline constexpr int32_t kFirstUserEffect = 2;  // 0 and 1 are built in
inline constexpr int32_t kDefaultEffectBlankMs = 30;

// Effect kinds that change how an effect is read or run.
inline constexpr int32_t kEffectUndefined = -1;
inline constexpr int32_t kEffectNone = 0;  // the change stays invisible
inline constexpr int32_t kEffectInstant = 1;
inline constexpr int32_t kEffectCrossFade = 10;
inline constexpr int32_t kEffectMaskWipe = 15;
inline constexpr int32_t kEffectMosaicOut = 16;
inline constexpr int32_t kEffectMosaicIn = 17;
inline constexpr int32_t kEffectSoftMask = 18;
inline constexpr int32_t kLastEffectKind = 18;

inline constexpr const char* kUndefinedEffectMessage = "未定義のエフェクトを使いました";

// How an area is carried onto the window.
struct Effect {
    int32_t kind = kEffectUndefined;
    int32_t durationMs = 0;
    std::string mask;  // picture name of the mask kinds; empty otherwise
};

// Numbers 0 and 1 are built in: no visible change, and an instant one.
inline std::array<Effect, kEffectTableSize> builtInEffects() {
    std::array<Effect, kEffectTableSize> table;
    table[0] = Effect{kEffectNone, 0, {}};
    table[1] = Effect{kEffectInstant, 0, {}};
    return table;
}

struct EffectState {
    std::array<Effect, kEffectTableSize> effectTable = builtInEffects();
    Effect windowEffect{kEffectInstant, 0, {}};     // showing and hiding the text window
    int32_t effectBlankMs = kDefaultEffectBlankMs;  // the pause after an effect
};

}  // namespace velkan
