/*
 * Checks how a picture's memory is laid out, cleared and written to a PNG. Pictures are built by
 * `createImage` or `pictureOf`; the first two tests follow one through being replaced, released
 * and reset, and the last reads a written file back to compare its pixels. Padding and channel
 * order matter here, as rows in memory differ from rows in the file.
 */
#include <gtest/gtest.h>

#include "graphics/codecs/png_writer.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

TEST(Picture, NewImagesAreBlackWithPaddedRows) {
    // Indexed by width, so entry 0 is only a filler. Three bytes a pixel are rounded up to a
    // multiple of four: width 3 needs 9 bytes and gets 12, while width 4 needs exactly 12.
    const int strides[] = {0, 4, 8, 12, 12, 16};
    for (int width = 1; width <= 5; ++width) {
        Picture picture;
        createImage(picture, width, 3);
        EXPECT_EQ(picture.stride(), strides[width]) << width;
        EXPECT_EQ(picture.bits, std::vector<uint8_t>(size_t(strides[width]) * 3, 0)) << width;
    }
    Picture palette;
    createImage(palette, 3, 2, 8);
    EXPECT_EQ(palette.stride(), 4);
    EXPECT_EQ(palette.paletteCount, 256);
    EXPECT_EQ(palette.palette.size(), 256u);
    createImage(palette, 2, 2);  // replaces what was there
    EXPECT_EQ(palette.paletteCount, 0);
    EXPECT_TRUE(palette.palette.empty());
}

TEST(Picture, ReleaseKeepsTheDrawingFieldsAndResetRestoresThem) {
    Picture picture;
    createImage(picture, 4, 4);
    picture.name = ":a/2,10,0;x.bmp";
    picture.transMode = kTransAlphaMask;
    picture.cellCount = 2;
    picture.cellTimes = {1, 2};
    picture.alphaLevel = 9;
    releasePicture(picture);
    EXPECT_FALSE(picture.hasImage());
    EXPECT_EQ(picture.name, "");
    EXPECT_EQ(picture.transMode, kTransAlphaMask);
    EXPECT_EQ(picture.cellTimes.size(), 2u);
    // The old size stays readable after a release, so `hasImage` and not the width tells whether
    // there are pixels.
    EXPECT_EQ(picture.width, 4);

    resetPicture(picture);
    const Picture fresh;
    EXPECT_EQ(picture.transMode, kTransOpaque);
    EXPECT_EQ(picture.alphaLevel, kNoAlphaLevel);
    EXPECT_EQ(picture.cellCount, 1);
    EXPECT_EQ(picture.cellInterval, 0);
    EXPECT_TRUE(picture.cellTimes.empty());
    EXPECT_EQ(picture.animLoop, fresh.animLoop);
    EXPECT_EQ(picture.animDirection, 1);
    EXPECT_EQ(picture.animStartTime, 0u);
}

TEST(Screenshot, WritesTheWindowSurfaceAsAViewerSeesIt) {
    TestEngine t;
    GameDir dir;
    Picture& surface = t.engine->screen.windowSurface;
    surface =
        pictureOf({{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{10, 11, 12}, {13, 14, 15}, {16, 17, 18}}});
    std::string path = dir.path() + "/shot.png";
    ASSERT_TRUE(writeScreenshot(*t.engine, path));
    RgbImage shot = readPng(path);
    EXPECT_EQ(shot.width, 3);
    EXPECT_EQ(shot.height, 2);
    // Blue comes first in memory and red first in the file, so {1, 2, 3} is read back as 3, 2, 1.
    EXPECT_EQ(shot.rgb, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18,
                                              17, 16}));

    Picture palette;
    createImage(palette, 2, 2, 8);
    EXPECT_FALSE(writePng(palette, path));
}

}  // namespace
}  // namespace velkan::test
