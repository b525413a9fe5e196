#include "platform/window_image.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixels/row_clones.h"

namespace velkan {
namespace {

constexpr int kRunPixels = 8;
constexpr int kRunBytes = kRunPixels * kWindowImageBytesPerPixel;
using Run = uint8_t __attribute__((vector_size(kRunBytes)));

uint32_t windowPixel(const uint8_t* pixel) {
    return 0xff000000u | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

// Eight pixels at a time: one load of 32 bytes, whose first 24 are the
// pixels, spread out by one shuffle. A run is taken while its load stays in
// the row; the rest go one by one.
ROW_FUNCTION void copyRow(const uint8_t* __restrict from, uint8_t* __restrict to, int pixels) {
    const Run opaque = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                        0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const int loadPixels = (kRunBytes + kBytesPerPixel - 1) / kBytesPerPixel;
    int x = 0;
    for (; x + loadPixels <= pixels; x += kRunPixels) {
        Run run;
        std::memcpy(&run, from + x * kBytesPerPixel, sizeof run);
        run = __builtin_shufflevector(run, run, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0,
                                      12, 13, 14, 0, 15, 16, 17, 0, 18, 19, 20, 0, 21, 22, 23, 0) |
              opaque;
        std::memcpy(to + x * kWindowImageBytesPerPixel, &run, sizeof run);
    }
    for (; x < pixels; ++x) {
        const uint32_t pixel = windowPixel(from + x * kBytesPerPixel);
        std::memcpy(to + x * kWindowImageBytesPerPixel, &pixel, sizeof pixel);
    }
}

}  // namespace

void copyToWindowImage(const Picture& surface, const Rect& area, uint8_t* image, size_t rowBytes) {
    if (surface.bitCount != kTrueColourBits) return;
    const int left = std::max(area.left, 0), right = std::min(area.right, surface.width);
    const int top = std::max(area.top, 0), bottom = std::min(area.bottom, surface.height);
    for (int y = top; y < bottom && left < right; ++y) {
        copyRow(surface.row(y) + left * kBytesPerPixel,
                image + size_t(y) * rowBytes + size_t(left) * kWindowImageBytesPerPixel,
                right - left);
    }
}

}  // namespace velkan
