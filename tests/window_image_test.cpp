#include "platform/window_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velkan {
namespace {

constexpr int kWidth = 41;  // past a few runs of 8 pixels, with leftovers
constexpr int kHeight = 6;
constexpr size_t kRowBytes = size_t(kWidth) * kWindowImageBytesPerPixel;
constexpr uint8_t kUntouched = 0x5a;

Picture patternedSurface() {
    Picture surface;
    createImage(surface, kWidth, kHeight);
    for (size_t i = 0; i < surface.bits.size(); ++i) surface.bits[i] = uint8_t(i * 37 + i / 7);
    return surface;
}

bool inside(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Every pixel of the area, and none outside it, as the window system reads
// it: blue, green, red, 255, whatever the area's start and length.
TEST(WindowImage, CopiesTheAreaAndNothingElse) {
    const Picture surface = patternedSurface();
    const Rect areas[] = {{0, 0, kWidth, kHeight}, {1, 2, 12, 3},  {5, 0, 6, 6},
                          {3, 1, 40, 5},           {7, 0, 18, 1},  {-4, -2, 9, 2},
                          {30, 4, 99, 99},         {10, 2, 10, 4}, {0, 0, 0, 0}};
    for (const Rect& area : areas) {
        SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << " to "
                                        << area.right << "," << area.bottom);
        std::vector<uint8_t> image(kRowBytes * kHeight, kUntouched);
        copyToWindowImage(surface, area, image.data(), kRowBytes);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* shown = &image[size_t(y) * kRowBytes + size_t(x) * 4];
                const uint8_t* pixel = surface.row(y) + x * kBytesPerPixel;
                const std::vector<uint8_t> expected =
                    inside(area, x, y) ? std::vector<uint8_t>{pixel[0], pixel[1], pixel[2], 255}
                                       : std::vector<uint8_t>(4, kUntouched);
                ASSERT_EQ(std::vector<uint8_t>(shown, shown + 4), expected) << x << "," << y;
            }
        }
    }
}

TEST(WindowImage, LeavesTheImageForASurfaceOfOtherPixels) {
    Picture surface;
    createImage(surface, kWidth, kHeight, 8);
    std::vector<uint8_t> image(kRowBytes * kHeight, kUntouched);
    copyToWindowImage(surface, Rect{0, 0, kWidth, kHeight}, image.data(), kRowBytes);
    EXPECT_EQ(image, std::vector<uint8_t>(kRowBytes * kHeight, kUntouched));
}

}  // namespace
}  // namespace velkan
