#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/picture.h"

namespace velkan {

inline constexpr int kStandingSlotCount = 3;  // left, centre, right
inline constexpr int32_t kDefaultHumanzLevel = 127;
inline constexpr int32_t kWholeScreenBackground = -1;  // BackgroundArea::x

struct StandingSlot {
    Picture picture;
    std::string name;  // the `ld` picture name; empty: the slot is not drawn
    int32_t x = 0;     // top-left corner on the screen
    int32_t y = 0;
    int32_t centreX = 0;
};

// `bgalia`: where the background shows; the rest of the screen is black.
struct BackgroundArea {
    int32_t x = kWholeScreenBackground;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct SceneState {
    std::string backgroundName = "black";  // the `bg` argument as written
    BackgroundArea backgroundArea;
    // Where backgroundPicture's first pixel lies on the screen. A colour
    // background is kept only where its area meets the screen.
    int32_t backgroundOriginX = 0;
    int32_t backgroundOriginY = 0;
    std::array<StandingSlot, kStandingSlotCount> standingSlots;
    int32_t humanzLevel = kDefaultHumanzLevel;  // sprites above it lie below the standing pictures
    int32_t underlineY = 0;                     // standing pictures end just above it
    bool windowBehindSprites = false;           // `windowback`
    bool reducedMenuView = false;               // `mode_tilu`
};

}  // namespace velkan
