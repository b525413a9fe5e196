/*
 * Checks that a rectangle of a surface reaches a window image of four bytes per pixel, either
 * copied in one call or drawn and shown band by band. The image starts out filled with one marker
 * byte, so a pixel written outside the rectangle shows up as well as one missed inside it. The two
 * tests that expect pixels share one checker, which takes its expected colours from the surface as
 * it stands after the call.
 */
#include "platform/window_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "every_path.h"

namespace velkan {
namespace {

constexpr int kWidth = 41;  // past a few runs of 8 pixels, with leftovers
constexpr int kHeight = 6;
constexpr size_t kRowBytes = size_t(kWidth) * kWindowImageBytesPerPixel;
// A written pixel ends in 255, so it can't be mistaken for four of these bytes.
constexpr uint8_t kUntouched = 0x5a;

// Adding i / 7 keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is 36.
// A copy from the wrong offset therefore shows.
Picture patternedSurface() {
    Picture surface;
    createImage(surface, kWidth, kHeight);
    for (size_t i = 0; i < surface.bits.size(); ++i) surface.bits[i] = uint8_t(i * 37 + i / 7);
    return surface;
}

// Right and bottom are exclusive, so an area such as 10,2 to 10,4 holds no pixel.
bool inside(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Every pixel of the area, and none outside it, as the window system reads
// it: blue, green, red, 255.
void expectShownArea(const std::vector<uint8_t>& image, const Picture& surface, const Rect& area) {
    // Rows are taken to follow each other without padding, so the image must have been filled with
    // this same row length.
    const size_t rowBytes = size_t(surface.width) * kWindowImageBytesPerPixel;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const uint8_t* shown = &image[size_t(y) * rowBytes + size_t(x) * 4];
            const uint8_t* pixel = surface.row(y) + x * kBytesPerPixel;
            const std::vector<uint8_t> expected =
                inside(area, x, y) ? std::vector<uint8_t>{pixel[0], pixel[1], pixel[2], 255}
                                   : std::vector<uint8_t>(4, kUntouched);
            ASSERT_EQ(std::vector<uint8_t>(shown, shown + 4), expected) << x << "," << y;
        }
    }
}

class WindowImage : public OnEveryPath {};
RUN_ON_EVERY_PATH(WindowImage);

// Whatever the area's start and length.
TEST_P(WindowImage, CopiesTheAreaAndNothingElse) {
    const Picture surface = patternedSurface();
    const Rect areas[] = {{0, 0, kWidth, kHeight}, {1, 2, 12, 3},  {5, 0, 6, 6},
                          {3, 1, 40, 5},           {7, 0, 18, 1},  {-4, -2, 9, 2},
                          {30, 4, 99, 99},         {10, 2, 10, 4}, {0, 0, 0, 0}};
    for (const Rect& area : areas) {
        SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << " to "
                                        << area.right << "," << area.bottom);
        std::vector<uint8_t> image(kRowBytes * kHeight, kUntouched);
        copyToWindowImage(surface, area, image.data(), kRowBytes);
        // The uncut area will do here, because only pixels of the surface are visited: 30,4 to
        // 99,99 expects columns 30 to 40 of rows 4 and 5.
        expectShownArea(image, surface, area);
    }
}

// A screen tall enough for many bands: each row of the area, cut to the
// surface, is drawn once, and shown as drawn.
TEST_P(WindowImage, DrawsBandsOnceAndShowsThemAsDrawn) {
    constexpr int kScreenWidth = 640, kScreenHeight = 480;
    const Rect areas[] = {
        {0, 0, kScreenWidth, kScreenHeight}, {3, 7, 600, 401}, {-5, -9, 300, 700}};
    for (const Rect& area : areas) {
        SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << " to "
                                        << area.right << "," << area.bottom);
        Picture surface;
        createImage(surface, kScreenWidth, kScreenHeight);
        std::vector<uint8_t> image(size_t(kScreenWidth) * 4 * kScreenHeight, kUntouched);
        std::vector<int> drawn(kScreenHeight, 0);
        int bands = 0;
        drawIntoWindowImage(
            surface, area, image.data(), size_t(kScreenWidth) * 4, [&](const Rect& band) {
                ++bands;
                for (int y = band.top; y < band.bottom; ++y) {
                    // The band's rows index this vector and the surface directly, so bands must
                    // already be cut to the surface.
                    ++drawn[size_t(y)];
                    for (int i = band.left * kBytesPerPixel; i < band.right * kBytesPerPixel; ++i) {
                        surface.row(y)[i] = uint8_t(i * 7 + y);
                    }
                }
            });
        // For -5,-9 to 300,700 this gives 0,0 to 300,480, so all 480 rows must be drawn once.
        const Rect cut{std::max(area.left, 0), std::max(area.top, 0),
                       std::min(area.right, kScreenWidth), std::min(area.bottom, kScreenHeight)};
        // The row counts alone would also pass with a single band over the whole area.
        EXPECT_GT(bands, 1);
        for (int y = 0; y < kScreenHeight; ++y) {
            EXPECT_EQ(drawn[size_t(y)], y >= cut.top && y < cut.bottom ? 1 : 0) << y;
        }
        expectShownArea(image, surface, cut);
    }
}

TEST_P(WindowImage, LeavesTheImageForASurfaceOfOtherPixels) {
    Picture surface;
    createImage(surface, kWidth, kHeight, 8);
    std::vector<uint8_t> image(kRowBytes * kHeight, kUntouched);
    copyToWindowImage(surface, Rect{0, 0, kWidth, kHeight}, image.data(), kRowBytes);
    EXPECT_EQ(image, std::vector<uint8_t>(kRowBytes * kHeight, kUntouched));
}

}  // namespace
}  // namespace velkan
