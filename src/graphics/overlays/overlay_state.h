#pragma once
#include <array>
#include <cstdint>

#include "graphics/graphics_constants.h"

namespace velkan {

// A gauge: `width` is the full length, drawn as value / maximum of it.
struct Bar {
    int32_t x = kNoOverlay;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t value = 0;
    int32_t maximum = 0;
    int32_t colour = 0;  // 0xRRGGBB
};

// Three digits of `prnum`, in a font of `height` by `width`.
struct NumberDisplay {
    int32_t x = kNoOverlay;
    int32_t y = 0;
    int32_t value = 0;
    int32_t height = 0;
    int32_t width = 0;
    int32_t colour = 0;  // 0xRRGGBB
};

inline constexpr int32_t kNegativeOff = 0;
inline constexpr int32_t kNegativeBeforeMonochrome = 1;
inline constexpr int32_t kNegativeAfterMonochrome = 2;

struct OverlayState {
    int32_t negativeMode = kNegativeOff;
    bool monochromeOn = false;
    int32_t monochromeColour = 0;  // 0xRRGGBB
    std::array<Bar, kOverlayCount> bars;
    std::array<NumberDisplay, kOverlayCount> numbers;
};

}  // namespace velkan
