#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/fonts/freetype_rasteriser.h"
#include "platform/headless/headless_host.h"

namespace velkan::test {
namespace {

// The text window's default cell, drawn at three times its size.
constexpr int kCell = 3 * 26;
constexpr int kHalfCell = 3 * 26 / 2;

FontRequest defaultFont(bool bold = false) {
    return {"ＭＳ ゴシック", kCell, kHalfCell, bold};
}

// Where the drawn ink lies, and how much of it there is.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;  // inclusive; -1 when blank
    long total = 0;
};

Ink inkOf(const Picture& picture, int fromX = 0, int toX = -1) {
    if (toX < 0) toX = picture.width;
    Ink ink;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = fromX; x < toX; ++x) {
            int blue = picture.row(y)[3 * x];
            if (blue == 0) continue;
            if (ink.total == 0) ink.left = ink.right = x, ink.top = y;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.bottom = y;
            ink.total += blue;
        }
    }
    return ink;
}

Picture drawOn(GlyphRasteriser& rasteriser, const std::string& cell, const FontRequest& font,
               int size) {
    Picture picture;
    createImage(picture, size, size);
    rasteriser.drawCell(picture, font, cell[0], cell[1]);
    return picture;
}

class GlyphRasteriserTest : public ::testing::Test {
protected:
    // Each test starts with a cold cache, on the host the core draws through.
    Picture draw(const std::string& cell, const FontRequest& font = defaultFont(),
                 int size = kCell) {
        return drawOn(host_.glyphRasteriser(), cell, font, size);
    }

private:
    HeadlessHost host_{HeadlessOptions{}};
};

TEST_F(GlyphRasteriserTest, FullWidthGlyphsFillTheirTripleCellInside) {
    for (std::string cell : {"漢", "字", "国", "あ", "ア", "口", "Ｗ"}) {
        Ink ink = inkOf(draw(cell));
        EXPECT_GT(ink.left, 0) << cell;
        EXPECT_LT(ink.right, kCell - 1) << cell;
        EXPECT_GT(ink.top, 0) << cell;
        EXPECT_LT(ink.bottom, kCell - 1) << cell;
        EXPECT_GE(ink.right - ink.left + 1, kCell * 7 / 10) << cell;
        EXPECT_GE(ink.bottom - ink.top + 1, kCell * 7 / 10) << cell;
    }
}

TEST_F(GlyphRasteriserTest, LettersOfEveryWidthShareTheBaseline) {
    int baseline = inkOf(draw("Ｅ")).bottom;
    for (std::string cell : {"Ｈ", "Ｌ", "EH", "LT", "HI"}) {
        EXPECT_EQ(inkOf(draw(cell)).bottom, baseline) << cell;
    }
    // The em box fills the cell: ideographs reach below the baseline, letters
    // stand above it with room for descenders under them.
    EXPECT_GT(inkOf(draw("漢")).bottom, baseline);
    EXPECT_GT(inkOf(draw("gy")).bottom, baseline);
    EXPECT_GT(baseline, kCell * 3 / 4);
    EXPECT_LT(baseline, kCell * 15 / 16);
}

TEST_F(GlyphRasteriserTest, TwoHalfWidthCharactersTakeHalfACellEach) {
    for (std::string pair : {"AA", "00", "ｱｱ", "##"}) {
        Picture picture = draw(pair);
        Ink left = inkOf(picture, 0, kHalfCell), right = inkOf(picture, kHalfCell);
        ASSERT_GT(left.total, 0) << pair;
        EXPECT_EQ(left.total, right.total) << pair;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kHalfCell; ++x) {
                ASSERT_EQ(picture.row(y)[3 * x], picture.row(y)[3 * (x + kHalfCell)]) << pair;
            }
        }
    }
    Picture mixed = draw("A ");
    EXPECT_GT(inkOf(mixed, 0, kHalfCell).total, 0);
    EXPECT_EQ(inkOf(mixed, kHalfCell).total, 0);
}

// A monospace face gives every half-width character the average width; a
// proportional request gives each its own, and one character alone is drawn
// as it is in a pair.
TEST_F(GlyphRasteriserTest, HalfWidthAdvancesAreTheAverageWidthOrEachCharactersOwn) {
    HeadlessHost host{HeadlessOptions{}};
    GlyphRasteriser& rasteriser = host.glyphRasteriser();
    FontRequest proportional = defaultFont();
    proportional.proportional = true;
    for (char c : std::string("iW. a")) {
        EXPECT_EQ(rasteriser.advance(defaultFont(), c), kHalfCell) << c;
        EXPECT_GT(rasteriser.advance(proportional, c), 0) << c;
    }
    EXPECT_LT(rasteriser.advance(proportional, 'i'), rasteriser.advance(proportional, 'a'));
    EXPECT_LT(rasteriser.advance(proportional, 'a'), rasteriser.advance(proportional, 'W'));
    EXPECT_EQ(rasteriser.advance(FontRequest{"ＭＳ ゴシック", 0, 0, false, true}, 'a'), 0);

    GrayCell alone, paired;
    rasteriser.drawLevels(alone, kCell, kCell, proportional, "W");
    rasteriser.drawLevels(paired, kCell, kCell, proportional, "W ");
    EXPECT_EQ(alone.levels, paired.levels);
    EXPECT_TRUE(std::any_of(alone.levels.begin(), alone.levels.end(), [](int v) { return v; }));
}

TEST_F(GlyphRasteriserTest, BoldIsHeavierAndItsSecondDrawCoversTheFirst) {
    for (std::string cell : {"口", "日", "Ｈ", "HI"}) {
        Ink regular = inkOf(draw(cell)), bold = inkOf(draw(cell, defaultFont(true)));
        EXPECT_GT(bold.total, regular.total * 11 / 10) << cell;
        // The second draw at (1, 0) paints its black background over the first
        // draw, so an upright stem's left edge moves one pixel right; wider
        // strokes take the right edge further.
        EXPECT_EQ(bold.left, regular.left + 1) << cell;
        EXPECT_GT(bold.right, regular.right + 1) << cell;
        EXPECT_EQ(bold.top, regular.top) << cell;
        EXPECT_EQ(bold.bottom, regular.bottom) << cell;
    }
}

TEST_F(GlyphRasteriserTest, CachedCellsAreTheCellsFirstDrawn) {
    FontRequest small = defaultFont(true);
    small.height = 60;
    small.averageWidth = 30;
    struct Draw {
        std::string cell;
        FontRequest font;
        int size;
    };
    // The same cell in a larger picture is kept apart from it at its own size.
    const Draw draws[] = {{"漢", defaultFont(true), kCell},
                          {"漢", defaultFont(), kCell},
                          {"漢", small, kCell},
                          {"漢", defaultFont(true), 128},
                          {"AB", defaultFont(true), kCell},
                          {"AC", defaultFont(true), kCell}};
    // Each cell once on a cold rasteriser of its own, then all of them twice
    // on one that keeps them.
    std::vector<std::vector<uint8_t>> cold;
    for (const Draw& d : draws) {
        HeadlessHost fresh{HeadlessOptions{}};
        cold.push_back(drawOn(fresh.glyphRasteriser(), d.cell, d.font, d.size).bits);
    }
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(draws); ++i) {
            EXPECT_EQ(draw(draws[i].cell, draws[i].font, draws[i].size).bits, cold[i])
                << round << ", " << i;
        }
    }
}

TEST_F(GlyphRasteriserTest, AWindowsFaceDrawsAsTheInstalledFallback) {
    for (const char* face : {"MS Gothic", "", "no such face"}) {
        FontRequest font = defaultFont();
        font.face = face;
        EXPECT_EQ(draw("漢", font).bits, draw("漢").bits) << face;
    }
    // A Mincho face draws as the serif face installed.
    FontRequest mincho = defaultFont();
    mincho.face = "ＭＳ 明朝";
    FontRequest serif = defaultFont();
    serif.face = "IPAMincho";
    EXPECT_EQ(draw("漢", mincho).bits, draw("漢", serif).bits);
    EXPECT_NE(draw("漢", mincho).bits, draw("漢").bits);
}

TEST_F(GlyphRasteriserTest, UnmappableBytesDrawTheMissingGlyph) {
    // Unassigned double-byte codes, a lead byte with a bad trail byte and the
    // user-defined area have no glyph; neither have the unused single bytes.
    Picture missing = draw("\x85\x40");
    for (std::string cell : {"\x86\x40", "\x81\x20", "\xF0\x40", "\xEF\xFC"}) {
        EXPECT_EQ(draw(cell).bits, missing.bits) << int(uint8_t(cell[0]));
    }
    Picture missingPair = draw("\x80\xA0");
    for (std::string cell : {"\xFD\xFE", "\xFF\x80"}) {
        EXPECT_EQ(draw(cell).bits, missingPair.bits) << int(uint8_t(cell[0]));
    }
}

// A character the face has no glyph for is drawn from an installed face that
// has one: IPAGothic lacks the summation sign of NEC's row 13.
TEST_F(GlyphRasteriserTest, AGlyphTheFaceLacksComesFromAnotherFace) {
    const std::string sum = "\x87\x94";
    Picture drawn = draw(sum);
    EXPECT_NE(drawn.bits, draw("\x85\x40").bits);
    Ink ink = inkOf(drawn);
    EXPECT_GT(ink.total, 0);
    // On the cell, in its full width, and the same in any spelling of the face.
    EXPECT_GE(ink.left, 0);
    EXPECT_LT(ink.right, kCell);
    FontRequest named = defaultFont();
    named.face = "IPAGothic";
    EXPECT_EQ(draw(sum, named).bits, drawn.bits);
}

TEST_F(GlyphRasteriserTest, AbsurdSizesDrawNothing) {
    for (auto [height, width] : {std::pair{0, kHalfCell},
                                 {-kCell, kHalfCell},
                                 {kCell, 0},
                                 {kCell, -1},
                                 {100000, kHalfCell},
                                 {kCell, 100000}}) {
        FontRequest font = defaultFont(true);
        font.height = height;
        font.averageWidth = width;
        EXPECT_EQ(inkOf(draw("漢", font)).total, 0) << height << " x " << width;
    }
}

TEST_F(GlyphRasteriserTest, DrawingStaysInsideAnyPicture) {
    // The glyph picture only grows: a larger one keeps the cell at its top left.
    Picture exact = draw("漢", defaultFont(true));
    Picture large = draw("漢", defaultFont(true), 2 * kCell);
    EXPECT_EQ(inkOf(large).bottom, inkOf(exact).bottom);
    for (int y = 0; y < kCell; ++y) {
        ASSERT_TRUE(std::equal(exact.row(y), exact.row(y) + 3 * kCell, large.row(y)));
    }
    // Too small a picture shows a clipped glyph (the sanitizer build checks the
    // writes); a one-pixel picture, an empty one and an 8-bit one are safe too.
    EXPECT_GT(inkOf(draw("漢", defaultFont(true), kCell / 2)).total, 0);
    EXPECT_EQ(draw("漢", defaultFont(true), 1).bits.size(), 4u);
    Picture empty;
    empty.bitCount = 24;
    HeadlessHost host{HeadlessOptions{}};
    host.glyphRasteriser().drawCell(empty, defaultFont(true), 'A', 'B');
    Picture greyscale;
    createImage(greyscale, kCell, kCell, 8);
    std::fill(greyscale.bits.begin(), greyscale.bits.end(), 7);
    host.glyphRasteriser().drawCell(greyscale, defaultFont(), 'A', 'B');
    EXPECT_TRUE(
        std::all_of(greyscale.bits.begin(), greyscale.bits.end(), [](int b) { return b == 7; }));
}

}  // namespace
}  // namespace velkan::test
