// drawPicture in every transparency mode, checked pixel by pixel against the
// blend formulas worked out with T(a, b) = floor(a * b / 255).
#include <gtest/gtest.h>

#include "every_path.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/draw_picture.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Integer division drops the fraction, which is the floor for these non-negative values: T(200,
// 128) = 25600 / 255 = 100.
int T(int a, int b) {
    return a * b / 255;
}

// D = T[S][L] + T[D][255 - L], channel by channel.
Bgr blended(Bgr s, Bgr d, int level) {
    Bgr out;
    // Each product is floored on its own, so blending a colour with itself can lose one: 100 over
    // 100 at level 128 gives 50 + 49 = 99. The sum never passes 255, so the cast loses nothing.
    for (int k = 0; k < 3; ++k) out[k] = uint8_t(T(s[k], level) + T(d[k], 255 - level));
    return out;
}

// Blue, green and red differ, so a swapped channel shows up in every comparison with the
// background.
const Bgr kBackground = {10, 20, 30};
const Bgr kMagenta = {255, 0, 255};
const Bgr kWhite = {255, 255, 255};

// Filled with the background colour, so that a pixel the drawing should have left alone can be
// told from one it wrote.
Picture canvas(int width = 6, int height = 4) {
    Picture picture;
    createImage(picture, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) setPixel(picture, x, y, kBackground);
    }
    return picture;
}

// Copies a row from left to right into a vector, so that a test can compare all its pixels at
// once, the untouched ones included.
std::vector<Bgr> row(const DibImage& image, int y) {
    std::vector<Bgr> pixels;
    for (int x = 0; x < image.width; ++x) pixels.push_back(pixelAt(image, x, y));
    return pixels;
}

// A new engine and a new canvas for each drawing, so no case sees what another drew. Tests that
// need another screen size or canvas change the members before calling draw().
struct Drawn {
    TestEngine t;
    Picture destination = canvas();
    void draw(const Picture& source, int x, int y, std::optional<ClipRect> clip = std::nullopt) {
        drawPicture(*t.engine, source, destination, clip, x, y);
    }
};

TEST(BlendTable, IsTheFlooredProductAndSymmetric) {
    // Steps of 17 and 5 both land exactly on 255, so the two ends of the table are among the
    // samples.
    for (int a = 0; a < 256; a += 17) {
        for (int b = 0; b < 256; b += 5) {
            EXPECT_EQ(blendTable[a][b], T(a, b));
            EXPECT_EQ(blendTable[a][b], blendTable[b][a]);
        }
    }
    // 254 * 254 = 64516 is 253 * 255 + 1, just above a multiple, where an approximate division is
    // easily off by one. A factor of 255 must return the other factor unchanged.
    EXPECT_EQ(blendTable[254][254], 253);
    EXPECT_EQ(blendTable[255][77], 77);
}

class DrawPicture : public OnEveryPath {};
RUN_ON_EVERY_PATH(DrawPicture);

TEST_P(DrawPicture, OpaqueCopyPlacesTheTopRowOnTop) {
    // Four different colours, so a picture drawn upside down or mirrored cannot pass. Placed at
    // (3, 1), they cover columns 3 and 4 of rows 1 and 2, and all else must stay background.
    const Bgr a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9}, d = {11, 12, 13};
    Picture source = pictureOf({{a, b}, {c, d}});
    Drawn drawn;
    drawn.draw(source, 3, 1);
    EXPECT_EQ(row(drawn.destination, 0), std::vector<Bgr>(6, kBackground));
    EXPECT_EQ(row(drawn.destination, 1),
              (std::vector<Bgr>{kBackground, kBackground, kBackground, a, b, kBackground}));
    EXPECT_EQ(row(drawn.destination, 2),
              (std::vector<Bgr>{kBackground, kBackground, kBackground, c, d, kBackground}));
    EXPECT_EQ(row(drawn.destination, 3), std::vector<Bgr>(6, kBackground));
}

TEST_P(DrawPicture, AlphaLevelBlendsEveryModeThatDraws) {
    const Bgr s = {200, 100, 50};
    // Level 128 puts blue 200 over blue 10 as T(200, 128) + T(10, 127) = 100 + 4 = 104. Levels 0
    // and 255 must give back the background and the source exactly, with no rounding loss.
    struct Case {
        int32_t mode;
        int32_t level;
        Bgr expected;
    } cases[] = {
        {kTransOpaque, 128, blended(s, kBackground, 128)},
        {kTransOpaque, 0, kBackground},
        {kTransOpaque, 255, s},
        {kTransTopRightKey, 77, blended(s, kBackground, 77)},  // the corners are the key
        {7, 128, blended(s, kBackground, 128)},                // unknown modes draw like copy
        {7, kNoAlphaLevel, s},
    };
    for (const Case& c : cases) {
        // Only the middle pixel is checked. The magenta corners give the top-right key mode a key
        // that differs from the colour under test.
        Picture source = pictureOf({{kMagenta, s, kMagenta}});
        source.transMode = c.mode;
        source.alphaLevel = c.level;
        Drawn drawn;
        drawn.draw(source, 0, 0);
        EXPECT_EQ(pixelAt(drawn.destination, 1, 0), c.expected) << c.mode << " " << c.level;
    }
}

TEST_P(DrawPicture, TopLeftKeyOfTheWholeImageSkipsMatchingPixelsInEveryCell) {
    const Bgr s = {40, 50, 60};
    // Two cells of 2 x 2; the key is the first cell's corner.
    Picture source = pictureOf({{kMagenta, s, s, kMagenta}, {s, kMagenta, kMagenta, s}});
    source.transMode = kTransTopLeftKey;
    source.cellCount = 2;
    // The key stays the pixel at (0, 0) of the whole image for both cells. Cell 1 has s in its own
    // corner, so a key taken from the cell would skip s and draw the magenta.
    for (int cell : {0, 1}) {
        source.cell = cell;
        Drawn drawn;
        drawn.draw(source, 0, 0);
        std::vector<Bgr> top = row(drawn.destination, 0), bottom = row(drawn.destination, 1);
        Bgr expectedTop0 = cell == 0 ? kBackground : s, expectedTop1 = cell == 0 ? s : kBackground;
        EXPECT_EQ(top[0], expectedTop0) << cell;
        EXPECT_EQ(top[1], expectedTop1) << cell;
        EXPECT_EQ(bottom[0], cell == 0 ? s : kBackground) << cell;
        EXPECT_EQ(bottom[1], cell == 0 ? kBackground : s) << cell;
        EXPECT_EQ(top[2], kBackground) << "only one cell wide";
    }
}

TEST_P(DrawPicture, TopRightAndExplicitKeys) {
    // The near key differs from the key by one in its last channel, red, so a comparison that is
    // loose or leaves out red would skip both.
    const Bgr key = {9, 8, 7}, nearKey = {9, 8, 6}, s = {100, 110, 120};
    Picture source = pictureOf({{s, key, nearKey, key}});
    source.transMode = kTransTopRightKey;
    Drawn topRight;
    topRight.draw(source, 0, 0);
    EXPECT_EQ(row(topRight.destination, 0),
              (std::vector<Bgr>{s, kBackground, nearKey, kBackground, kBackground, kBackground}));

    source.transMode = kTransExplicitKey;
    // A Bgr holds blue first, so the key fields take its values in reverse: {9, 8, 6} is red 6,
    // green 8, blue 9.
    source.keyRed = 6, source.keyGreen = 8, source.keyBlue = 9;  // nearKey
    Drawn explicitKey;
    explicitKey.draw(source, 0, 0);
    EXPECT_EQ(row(explicitKey.destination, 0),
              (std::vector<Bgr>{s, key, kBackground, key, kBackground, kBackground}));
}

TEST_P(DrawPicture, AlphaMaskTakesTheBlueOfTheRightHalf) {
    // The third colour gets mask 100 and so keeps a weight of 155: T(250, 155) + T(10, 100) = 151
    // + 3 = 154 in blue. The masks' green and red hold other values, so reading the wrong channel
    // changes the result.
    const Bgr s0 = {200, 100, 50}, s1 = {60, 70, 80}, s2 = {250, 250, 250};
    // One cell of 6: colours in the left half, masks 0, 255 and 100 in the right.
    Picture source = pictureOf({{s0, s1, s2, {0, 99, 99}, {255, 0, 0}, {100, 7, 7}}});
    source.transMode = kTransAlphaMask;
    // The mask weighs the destination and its complement the source: 0 shows the source alone, 255
    // the destination alone.
    auto maskBlend = [](Bgr s, Bgr d, int m) {
        Bgr out;
        for (int k = 0; k < 3; ++k) out[k] = uint8_t(T(s[k], 255 - m) + T(d[k], m));
        return out;
    };
    Drawn plain;
    plain.draw(source, 0, 0);
    EXPECT_EQ(row(plain.destination, 0),
              (std::vector<Bgr>{s0, kBackground, maskBlend(s2, kBackground, 100), kBackground,
                                kBackground, kBackground}));

    source.alphaLevel = 180;
    Drawn withLevel;
    withLevel.draw(source, 0, 0);
    std::vector<Bgr> expected(6, kBackground);
    int masks[] = {0, 255, 100};
    Bgr colours[] = {s0, s1, s2};
    for (int i = 0; i < 3; ++i) {
        // The level scales the opacity before the blend. Mask 100 at level 180 gives T(155, 180) =
        // 109, mask 0 gives 180, and mask 255 stays 0, so that pixel is untouched.
        expected[i] = blended(colours[i], kBackground, T(255 - masks[i], 180));
    }
    EXPECT_EQ(row(withLevel.destination, 0), expected);
}

TEST_P(DrawPicture, AlphaCellsShowHalfTheirWidth) {
    // One cell of 200 has 100 columns of colour; each of two cells of 100 has 50. The last cell is
    // drawn, so with two cells the colour must come from columns 100 to 149.
    for (int cells : {1, 2}) {
        Picture source;
        createImage(source, 200, 1);
        source.transMode = kTransAlphaMask;
        source.cellCount = cells;
        source.cell = cells - 1;
        for (int x = 0; x < 200; ++x) setPixel(source, x, 0, kWhite);  // white mask: clear
        for (int x = 0; x < 200; ++x) {
            // The column within its own cell decides: the first half holds colour, the second the
            // mask.
            bool colourHalf = (x % (200 / cells)) < 100 / cells;
            if (colourHalf)
                setPixel(source, x, 0, {1, 2, 3});
            else
                setPixel(source, x, 0, {0, 0, 0});  // opaque mask
        }
        Drawn drawn;
        // Wider than any expected result, so that a cell drawn at its full width would be counted
        // too wide instead of being cut off by the canvas.
        drawn.destination = canvas(300, 1);
        drawn.draw(source, 0, 0);
        int width = 0;
        while (width < 300 && pixelAt(drawn.destination, width, 0) == Bgr{1, 2, 3}) ++width;
        EXPECT_EQ(width, 100 / cells) << cells;
        EXPECT_EQ(pixelAt(drawn.destination, width, 0), kBackground) << cells;
    }
}

// An 8-bit picture whose pixels hold the indices 5, 9 and 0. The left corner, the middle and the
// right corner differ, so each key mode must drop a different pixel.
Picture palettePicture() {
    Picture source;
    createImage(source, 3, 1, 8);
    source.palette[0] = {1, 2, 3, 0};
    source.palette[5] = {50, 60, 70, 0};
    source.palette[9] = {90, 80, 70, 0};
    uint8_t* indices = source.row(0);
    indices[0] = 5, indices[1] = 9, indices[2] = 0;
    return source;
}

TEST_P(DrawPicture, PalettePicturesDrawThroughTheirPaletteAndKeyByIndex) {
    const Bgr c0 = {1, 2, 3}, c5 = {50, 60, 70}, c9 = {90, 80, 70};
    // The key index counts only in the explicit case; the corner modes take theirs from the
    // picture, 5 on the left and 0 on the right. The alpha mask case expects an 8-bit source to
    // draw nothing at all.
    struct Case {
        const char* what;
        int32_t mode;
        int32_t keyIndex;
        int32_t level;
        std::vector<Bgr> expected;
    } cases[] = {
        {"copy", kTransOpaque, 0, kNoAlphaLevel, {c5, c9, c0}},
        {"top-left index", kTransTopLeftKey, 0, kNoAlphaLevel, {kBackground, c9, c0}},
        {"top-right index", kTransTopRightKey, 0, kNoAlphaLevel, {c5, c9, kBackground}},
        {"explicit index", kTransExplicitKey, 9, kNoAlphaLevel, {c5, kBackground, c0}},
        {"blend",
         kTransOpaque,
         0,
         64,
         {blended(c5, kBackground, 64), blended(c9, kBackground, 64),
          blended(c0, kBackground, 64)}},
        {"alpha mask needs 24 bits",
         kTransAlphaMask,
         0,
         kNoAlphaLevel,
         {kBackground, kBackground, kBackground}},
    };
    for (const Case& c : cases) {
        Picture source = palettePicture();
        source.transMode = c.mode;
        source.keyIndex = c.keyIndex;
        source.alphaLevel = c.level;
        Drawn drawn;
        drawn.draw(source, 0, 0);
        std::vector<Bgr> got = row(drawn.destination, 0);
        // The canvas is six pixels wide and the source three, so the rest of the row is cut off
        // before comparing.
        got.resize(3);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_P(DrawPicture, ClipsToTheRectangleTheScreenAndTheDestination) {
    const Bgr a = {1, 1, 1}, b = {2, 2, 2}, c = {3, 3, 3}, d = {4, 4, 4};
    Picture source = pictureOf({{a, b}, {c, d}});
    {
        Drawn drawn;  // off the top-left corner: the source's first row and column are skipped
        // Of the four pixels only d, at source (1, 1), still falls on the canvas, at (0, 0).
        drawn.draw(source, -1, -1);
        EXPECT_EQ(pixelAt(drawn.destination, 0, 0), d);
        EXPECT_EQ(pixelAt(drawn.destination, 1, 0), kBackground);
        EXPECT_EQ(pixelAt(drawn.destination, 0, 1), kBackground);
    }
    {
        Drawn drawn;  // the clip's right and bottom are inclusive
        // Column 2 and row 1 are still inside the clip, so exactly one pixel, a, is drawn.
        drawn.draw(source, 2, 1, ClipRect{0, 0, 2, 1});
        EXPECT_EQ(pixelAt(drawn.destination, 2, 1), a);
        EXPECT_EQ(pixelAt(drawn.destination, 3, 1), kBackground);
        EXPECT_EQ(pixelAt(drawn.destination, 2, 2), kBackground);
    }
    {
        Drawn drawn;  // a clip with negative corners starts at 0
        // The clip leaves only pixel (0, 0), and the source starts one column to the left of it,
        // so b lands there.
        drawn.draw(source, -1, 0, ClipRect{-5, -5, 0, 0});
        EXPECT_EQ(pixelAt(drawn.destination, 0, 0), b);
        EXPECT_EQ(pixelAt(drawn.destination, 1, 0), kBackground);
    }
    {
        Drawn drawn;  // the screen bounds a destination larger than the screen
        // These are sizes, not inclusive edges as in a clip: a width of 3 leaves columns 0 to 2,
        // though the canvas has six.
        drawn.t.engine->screen.screenWidth = 3;
        drawn.t.engine->screen.screenHeight = 2;
        drawn.draw(source, 2, 1);
        EXPECT_EQ(pixelAt(drawn.destination, 2, 1), a);
        EXPECT_EQ(pixelAt(drawn.destination, 3, 1), kBackground);
        EXPECT_EQ(pixelAt(drawn.destination, 2, 2), kBackground);
    }
    {
        Drawn drawn;  // a clip larger than a small destination stays inside it
        drawn.destination = canvas(2, 2);
        drawn.draw(source, 1, 1, ClipRect{0, 0, 100, 100});
        EXPECT_EQ(pixelAt(drawn.destination, 1, 1), a);
    }
    {
        Drawn drawn;  // positions far outside draw nothing and do not overflow
        // Adding the source's width of 2 to INT32_MAX - 1 does not fit in 32 bits, and signed
        // overflow is undefined in C++. The second call does the same with the height.
        drawn.draw(source, INT32_MAX - 1, INT32_MIN + 1);
        drawn.draw(source, INT32_MIN, INT32_MAX);
        EXPECT_EQ(row(drawn.destination, 0), std::vector<Bgr>(6, kBackground));
    }
}

TEST_P(DrawPicture, WhatCannotBeDrawnLeavesTheDestinationAlone) {
    // Four sources that draw nothing: a depth of 4 bits, a picture without an image, cell 2 where
    // only 0 and 1 exist, and a cell count of zero.
    Picture fourBit;
    createImage(fourBit, 2, 2, 4);
    Picture empty;
    Picture badCell = pictureOf({{kWhite, kWhite}});
    badCell.cellCount = 2;
    badCell.cell = 2;
    Picture noCells = pictureOf({{kWhite}});
    noCells.cellCount = 0;
    for (const Picture* source : {&fourBit, &empty, &badCell, &noCells}) {
        Drawn drawn;
        drawn.draw(*source, 0, 0);
        EXPECT_EQ(row(drawn.destination, 0), std::vector<Bgr>(6, kBackground));
    }
}

// Rows wide enough for the vector chunks and their leftovers. Every pair of a
// channel value and a weight occurs, so each blend is checked against the
// table for all of them.
constexpr int kWide = 256 + 7;
// Each row has 263 pixels, sixteen chunks of 16 and 7 left over. The rows shift the values, so the
// same column meets other values in each of them.
constexpr int kRows = 16;

// The cast wraps at 256, as x = 200, k = 1, y = 0 gives 285 and so 29. A row is longer than 256,
// so each channel takes every value in every row.
uint8_t sourceValue(int x, int y, int k) {
    return uint8_t(x + 85 * k + y);
}
// Since 7 is odd, 256 neighbouring columns still give 256 different values. The stride differs
// from the source's, so the two do not rise in step.
uint8_t destinationValue(int x, int y, int k) {
    return uint8_t(x * 7 + y * 13 + k * 50);
}

Picture wideDestination() {
    Picture picture;
    createImage(picture, kWide, kRows);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kWide; ++x) {
            setPixel(
                picture, x, y,
                {destinationValue(x, y, 0), destinationValue(x, y, 1), destinationValue(x, y, 2)});
        }
    }
    return picture;
}

TEST_P(DrawPicture, WideBlendsEqualTheTableForEveryValueAndLevel) {
    Picture source;
    createImage(source, kWide, kRows);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kWide; ++x) {
            setPixel(source, x, y,
                     {sourceValue(x, y, 0), sourceValue(x, y, 1), sourceValue(x, y, 2)});
        }
    }
    // Every pixel of the destination is compared, so the test engine's screen, which also bounds
    // drawing, has to be at least 263 by 16.
    TestEngine t;
    for (int level = 0; level <= 255; ++level) {
        source.alphaLevel = level;
        // Drawing changes the destination, so each level starts again from the original bytes that
        // the expected values are worked out from.
        Picture destination = wideDestination();
        drawPicture(*t.engine, source, destination, std::nullopt, 0, 0);
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kWide; ++x) {
                for (int k = 0; k < 3; ++k) {
                    int expected = blendTable[sourceValue(x, y, k)][level] +
                                   blendTable[destinationValue(x, y, k)][255 - level];
                    // There are over three million comparisons; the assertion stops at the first
                    // mismatch instead of reporting each one.
                    ASSERT_EQ(pixelAt(destination, x, y)[k], expected)
                        << x << "," << y << " L" << level;
                }
            }
        }
    }
}

TEST_P(DrawPicture, WideMasksEqualTheTableForEveryMaskAndLevel) {
    Picture source;
    // Twice as wide, because an alpha mask picture keeps its colours in the left half and its
    // masks in the right.
    createImage(source, 2 * kWide, kRows);
    source.transMode = kTransAlphaMask;
    // Each row moves the masks on by 16 while the source values move by 1, so a colour value meets
    // a different mask in each row.
    auto mask = [](int x, int y) { return uint8_t(x + 16 * y); };
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kWide; ++x) {
            setPixel(source, x, y,
                     {sourceValue(x, y, 0), sourceValue(x, y, 1), sourceValue(x, y, 2)});
            setPixel(source, kWide + x, y,
                     {mask(x, y), uint8_t(x), uint8_t(y)});  // only blue counts
        }
    }
    TestEngine t;
    // Starts at -1, which stands for no level: the mask alone then sets the opacity.
    for (int level = -1; level <= 255; ++level) {
        source.alphaLevel = level;
        Picture destination = wideDestination();
        drawPicture(*t.engine, source, destination, std::nullopt, 0, 0);
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kWide; ++x) {
                int m = mask(x, y);
                // Mask and level are multiplied and floored first, and the result weighs both
                // colours. Mask 55 at level 128 gives T(200, 128) = 100, so the destination keeps
                // 155.
                int opacity = level < 0 ? 255 - m : blendTable[255 - m][level];
                for (int k = 0; k < 3; ++k) {
                    int expected = blendTable[sourceValue(x, y, k)][opacity] +
                                   blendTable[destinationValue(x, y, k)][255 - opacity];
                    ASSERT_EQ(pixelAt(destination, x, y)[k], expected)
                        << x << "," << y << " L" << level;
                }
            }
        }
    }
}

TEST_P(DrawPicture, WideKeysSkipOnlyPixelsEqualInAllThreeChannels) {
    const Bgr key = {40, 50, 60};
    // Keys, pixels that differ from the key in one channel, and others, at
    // every position within a chunk of sixteen pixels.
    auto colourAt = [&](int x) -> Bgr {
        // Five and sixteen share no factor, so over 80 columns the keys reach every position in a
        // chunk.
        if (x % 5 == 0) return key;
        if (x % 5 == 1) {
            Bgr near = key;
            // Flips the lowest bit of one channel, a different one in turn: x = 1 makes green 51,
            // x = 6 makes blue 41 and x = 11 makes red 61.
            near[x % 3] ^= 1;
            return near;
        }
        // Blue equals the key's 40 only at x = 40, a multiple of five that has already returned,
        // so none of these colours is the key by accident.
        return {uint8_t(x), uint8_t(x * 3), uint8_t(x * 5)};
    };
    std::vector<Bgr> colours;
    for (int x = 0; x < kWide; ++x) colours.push_back(colourAt(x));
    Picture source = pictureOf({colours});
    source.transMode = kTransExplicitKey;
    source.keyBlue = key[0], source.keyGreen = key[1], source.keyRed = key[2];
    TestEngine t;
    // The key must hold with and without a level; at level 255 the other pixels take the source
    // colour exactly, while the keys still keep the destination.
    for (int level : {kNoAlphaLevel, 0, 99, 255}) {
        source.alphaLevel = level;
        Picture destination = wideDestination();
        drawPicture(*t.engine, source, destination, std::nullopt, 0, 0);
        for (int x = 0; x < kWide; ++x) {
            Bgr before = {destinationValue(x, 0, 0), destinationValue(x, 0, 1),
                          destinationValue(x, 0, 2)};
            Bgr expected = x % 5 == 0  ? before
                           : level < 0 ? colours[x]
                                       : blended(colours[x], before, level);
            ASSERT_EQ(pixelAt(destination, x, 0), expected) << x << " L" << level;
        }
    }
}

}  // namespace
}  // namespace velkan::test
