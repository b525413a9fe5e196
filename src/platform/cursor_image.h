#pragma once
#include <cstdint>
#include <vector>

namespace velkan {

// A mouse cursor decoded from a .cur or .ani file: frames of straight
// (not premultiplied) 0xAARRGGBB pixels, top row first, with the hot spot.
struct CursorFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    int hotX = 0;
    int hotY = 0;
    uint32_t durationMs = 0;  // how long an animated cursor shows this frame
};

struct CursorImage {
    std::vector<CursorFrame> frames;
};

}  // namespace velkan
