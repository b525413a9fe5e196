// BMP files as today's painting programs and converters write them: every
// header version, depth, row order and compression the reader takes.
#include <gtest/gtest.h>

#include <string>

#include "graphics/codecs/bmp_reader.h"
#include "graphics/pixels/draw_picture.h"
#include "picture_fixtures.h"
#include "scene_games.h"
#include "test_support.h"

namespace velkan::test {
namespace {

std::string fixturePath(const std::string& name) {
    return std::string(VELKAN_FIXTURES) + "/bmp/" + name;
}

// The picture as drawn opaque onto a black 24-bit picture of its size.
std::vector<uint8_t> drawnRgb(Engine& engine, const Picture& picture) {
    // Drawing brings palette pictures and 24-bit ones to the same form, so a single comparison
    // with the source pixels covers every depth, palette lookup included.
    Picture screen;
    createImage(screen, picture.width, picture.height);
    drawPicture(engine, picture, screen, std::nullopt, 0, 0);
    return rgbOf(screen);
}

// Written by ImageMagick (tests/fixtures/bmp/make_fixtures.py); each beside
// the pixels it was written from.
struct Fixture {
    const char* name;
    int bitCount;  // of the picture it becomes
};
// Files of 16, 24 and 32 bits become 24-bit pictures; those of 1, 4 and 8 bits, run lengths
// included, become 8-bit ones with a palette.
const Fixture kFixtures[] = {
    {"v5_24", 24},      {"v3_24", 24},     {"core_24", 24},   {"v5_32_bitfields", 24},
    {"v3_32", 24},      {"v5_16_565", 24}, {"v5_16_555", 24}, {"v5_16_1555", 24},
    {"v5_16_4444", 24}, {"v5_8", 8},       {"v3_8", 8},       {"core_8", 8},
    {"v5_4", 8},        {"v3_4", 8},       {"core_4", 8},     {"v5_1", 8},
    {"v3_1", 8},        {"core_1", 8},     {"v5_rle8", 8},    {"v3_rle8", 8},
};

TEST(BmpVariants, FilesWrittenByImageMagickDrawAsTheirSourcePixels) {
    TestEngine test;
    for (const Fixture& f : kFixtures) {
        const std::string name = f.name;
        Picture picture;
        ASSERT_TRUE(loadBmpMemory(picture, readFileBytes(fixturePath(name + ".bmp")))) << name;
        RgbImage expected = readPpm(fixturePath(name + ".ppm"));
        EXPECT_EQ(picture.bitCount, f.bitCount) << name;
        // The sizes are asserted before the pixels, since byte lists of differing shape would give
        // an unreadable failure.
        ASSERT_EQ(picture.width, expected.width) << name;
        ASSERT_EQ(picture.height, expected.height) << name;
        EXPECT_EQ(drawnRgb(*test.engine, picture), expected.rgb) << name;
    }
}

// What a new author does: a converted picture as the background.
TEST(BmpVariants, ABackgroundOfEachVersionShowsUnshifted) {
    for (const char* name : {"v5_24", "v5_32_bitfields", "v5_16_565", "v5_4", "v5_rle8"}) {
        const std::string file = std::string(name) + ".bmp";
        SceneGame game;
        game.body = "bg \"" + file + "\",1\nend\n";
        game.files[file] = asString(readFileBytes(fixturePath(file)));
        GameRun run = play(game);
        // Stops here when the script failed, because the checks below read the engine's screen.
        ASSERT_EQ(run.status, 0) << name << run.messages;
        RgbImage expected = readPpm(fixturePath(std::string(name) + ".ppm"));
        const ScreenState& screen = run.engine->screen;
        // Each half is rounded down on its own, which matters for odd sizes: on a screen 640 wide
        // a picture 5 wide starts at 320 - 2 = 318, while (640 - 5) / 2 would give 317.
        const int left = screen.screenWidth / 2 - expected.width / 2;
        const int top = screen.screenHeight / 2 - expected.height / 2;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                // The expected pixels are packed without row padding, three bytes each, red first;
                // Bgr takes blue first, hence the reversed order in the comparison.
                const uint8_t* rgb = &expected.rgb[size_t(y * expected.width + x) * 3];
                EXPECT_EQ(windowPixel(run, left + x, top + y), (Bgr{rgb[2], rgb[1], rgb[0]}))
                    << name << " at " << x << "," << y;
            }
        }
    }
}

BmpParts twoByTwo() {
    BmpParts parts;
    parts.width = 2;
    parts.height = 2;
    parts.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    return parts;
}
// Top row first, the reverse of the order in which twoByTwo stores its rows.
const std::vector<std::vector<Bgr>> kTwoByTwo = {{{7, 8, 9}, {10, 11, 12}}, {{1, 2, 3}, {4, 5, 6}}};

// The pixels go into the file as given: the caller supplies the padding of each row to four bytes
// and the row order, with a negative height for top-down rows.
BmpParts trueColour(int width, int height, uint16_t bitCount, std::vector<uint8_t> pixels,
                    uint32_t compression = 0) {
    BmpParts parts;
    parts.width = width;
    parts.height = height;
    parts.bitCount = bitCount;
    parts.compression = compression;
    parts.pixels = std::move(pixels);
    return parts;
}

// The masks are listed red, green, blue and, where there is one, alpha.
BmpHeaderParts header(uint32_t size, std::vector<uint32_t> masks = {}) {
    BmpHeaderParts parts;
    parts.headerSize = size;
    parts.masks = std::move(masks);
    return parts;
}
// Really moves the rows away from the header, so a reader that ignored the offset field would
// begin in the gap.
BmpHeaderParts gapBeforeRows(size_t gap) {
    BmpHeaderParts parts;
    parts.gap = gap;
    return parts;
}
// Changes only what the header claims; the rows stay where they were. For the 2 x 2 picture they
// start at 54 and the file ends at 70, so offset 20 points into the header, 1000 past the end, and
// 58 leaves 12 bytes where 16 are needed. In each case the reader falls back to the place right
// after the headers and palette.
BmpHeaderParts pixelOffset(uint32_t offset) {
    BmpHeaderParts parts;
    parts.pixelOffset = offset;
    return parts;
}

constexpr uint32_t kBitFields = 3;
const std::vector<uint32_t> kMasks565 = {0xF800, 0x07E0, 0x001F};
// Red, green, blue at full strength, then 1, 2, 1: the low levels widen to 8.
const std::vector<uint8_t> kPixels565 = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x41, 0x08};
const std::vector<std::vector<Bgr>> kColours565 = {
    {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {8, 8, 8}}};

TEST(BmpVariants, HandMadeTrueColourFilesReadAsTheirHeadersSay) {
    struct Case {
        const char* what;
        BmpParts parts;
        BmpHeaderParts header;
        std::vector<std::vector<Bgr>> expected;  // top row first
    };
    BmpParts topDown = twoByTwo();
    // The bytes stay the same and only the sign changes, so the first stored row is now the top
    // one and the expected rows swap.
    topDown.height = -2;
    // In the 5-5-5 case the pixels are 0x7FFF, 0x001F and 0x0421, the last being level 1 in each
    // colour. The 10-bit pixel is 0x3FF80001: red 1023, green 512, blue 1, which become 255, 128
    // and 0. In the case of a 124-byte header without bit fields the masks name red and blue the
    // wrong way round, so a reader that applied them would swap the colours.
    const Case cases[] = {
        {"top-down rows", topDown, {}, {kTwoByTwo[1], kTwoByTwo[0]}},
        {"16 bits without masks are 5-5-5",
         trueColour(3, 1, 16, {0xFF, 0x7F, 0x1F, 0x00, 0x21, 0x04, 0, 0}),
         {},
         {{{255, 255, 255}, {255, 0, 0}, {8, 8, 8}}}},
        {"5-6-5 masks after a 40-byte header", trueColour(4, 1, 16, kPixels565, kBitFields),
         header(40, kMasks565), kColours565},
        {"5-6-5 masks in a 52-byte header", trueColour(4, 1, 16, kPixels565, kBitFields),
         header(52, kMasks565), kColours565},
        {"a 56-byte header with an alpha mask",
         trueColour(1, 1, 32, {10, 20, 30, 99}, kBitFields),
         header(56, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
         {{{10, 20, 30}}}},
        {"108-byte header, red in the low byte",
         trueColour(1, 1, 32, {30, 20, 10, 0}, kBitFields),
         header(108, {0xFF, 0xFF00, 0xFF0000}),
         {{{10, 20, 30}}}},
        {"10-bit masks keep their top 8 bits",
         trueColour(1, 1, 32, {0x01, 0x00, 0xF8, 0x3F}, kBitFields),
         header(124, {0x3FF00000, 0x000FFC00, 0x000003FF}),
         {{{0, 128, 255}}}},
        {"32 bits without masks drop the fourth byte",
         trueColour(2, 1, 32, {1, 2, 3, 200, 4, 5, 6, 255}),
         {},
         {{{1, 2, 3}, {4, 5, 6}}}},
        {"the masks of a 124-byte header count only with bit fields", twoByTwo(),
         header(124, {0xFF, 0xFF00, 0xFF0000, 0}), kTwoByTwo},
        {"the core header", twoByTwo(), header(12), kTwoByTwo},
        {"rows where the offset puts them", twoByTwo(), gapBeforeRows(6), kTwoByTwo},
        {"offset 0: rows after the palette", twoByTwo(), pixelOffset(0), kTwoByTwo},
        {"an offset past the file", twoByTwo(), pixelOffset(1000), kTwoByTwo},
        {"an offset into the header", twoByTwo(), pixelOffset(20), kTwoByTwo},
        {"an offset without room for the rows", twoByTwo(), pixelOffset(58), kTwoByTwo},
        {"a header size of no version reads as 40 bytes", twoByTwo(), header(0), kTwoByTwo},
    };
    for (const Case& c : cases) {
        Picture picture;
        ASSERT_TRUE(loadBmpMemory(picture, bmpFile(c.parts, c.header))) << c.what;
        EXPECT_EQ(picture.bitCount, 24) << c.what;
        // Both sides go through rgbOf, which leaves just the colours to compare.
        EXPECT_EQ(rgbOf(picture), rgbOf(pictureOf(c.expected))) << c.what;
    }
}

// Copies width indices of each row, top row first, and leaves out whatever pads the row in memory.
std::vector<std::vector<int>> indicesOf(const DibImage& image) {
    std::vector<std::vector<int>> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)].assign(image.row(y), image.row(y) + image.width);
    return rows;
}

BmpParts indexed(int width, int height, uint16_t bitCount, std::vector<uint8_t> pixels,
                 uint32_t compression = 0) {
    BmpParts parts = trueColour(width, height, bitCount, std::move(pixels), compression);
    // A full table for the depth at four bytes an entry: 4 << 1 = 8 bytes, 4 << 4 = 64 or 4 << 8 =
    // 1024, for 2, 16 or 256 colours. All are black, as these tests compare indices and not
    // colours.
    parts.palette.assign(size_t(4) << (bitCount == 1 ? 1 : bitCount == 4 ? 4 : 8), 0);
    return parts;
}

constexpr uint32_t kRle8 = 1;
// Lengths in RLE4 count indices, not bytes. Three literal indices fill two bytes, a whole word,
// and need no padding; five fill three bytes and take one more. A run of five from 0x12 gives 1,
// 2, 1, 2, 1, and the literals 3, 4, 5 after it overrun a row of seven, so the 5 is dropped.
constexpr uint32_t kRle4 = 2;

TEST(BmpVariants, PaletteFilesBecomeIndicesOfEightBits) {
    struct Case {
        const char* what;
        BmpParts parts;
        std::vector<std::vector<int>> expected;  // top row first
    };
    // The high half of a byte is the left pixel. The bytes 0x12, 0x30 give 1, 2, 3 with the last
    // half unused, and two bytes pad the row.
    const std::vector<uint8_t> fourBitRows = {0x12, 0x30, 0, 0, 0xF0, 0xE0, 0, 0};
    // In the 1-bit case nine pixels take a second byte: 0xA5 gives the first eight and the top bit
    // of 0x80 the ninth. Pixels that a run-length move passes over keep index 0.
    const Case cases[] = {
        {"1 bit", indexed(9, 1, 1, {0xA5, 0x80, 0, 0}), {{1, 0, 1, 0, 0, 1, 0, 1, 1}}},
        {"4 bits", indexed(3, 2, 4, fourBitRows), {{15, 0, 14}, {1, 2, 3}}},
        {"4 bits top-down", indexed(3, -2, 4, fourBitRows), {{1, 2, 3}, {15, 0, 14}}},
        // Bottom row: a run of three, three literal indices (the last beyond
        // the row), end of line. Then a run longer than the row, end of line,
        // a move right, one index and the end of the picture.
        {"RLE8",
         indexed(5, 3, 8, {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 6, 4, 0, 0, 0, 2, 2, 0, 1, 9, 0, 1},
                 kRle8),
         {{0, 0, 9, 0, 0}, {4, 4, 4, 4, 4}, {7, 7, 7, 1, 2}}},
        // A run of alternating indices, three literal ones without padding,
        // end of line; five literal ones padded to a whole word, and a move
        // past the last row.
        {"RLE4",
         indexed(7, 2, 4, {5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 2, 1, 5},
                 kRle4),
         {{10, 11, 12, 13, 14, 0, 0}, {1, 2, 1, 2, 1, 3, 4}}},
    };
    for (const Case& c : cases) {
        Picture picture;
        ASSERT_TRUE(loadBmpMemory(picture, bmpFile(c.parts))) << c.what;
        EXPECT_EQ(picture.bitCount, 8) << c.what;
        EXPECT_EQ(picture.paletteCount, 256) << c.what;
        EXPECT_EQ(indicesOf(picture), c.expected) << c.what;
    }
}

TEST(BmpVariants, SmallPalettesKeepTheirColoursAndIndexKeys) {
    BmpParts fourBits = indexed(3, 1, 4, {0x12, 0x00, 0, 0});
    fourBits.coloursUsed = 3;
    // Replaces the 16-entry table by three entries, in step with coloursUsed; a reader that
    // assumed a full table would take the row bytes for colours.
    fourBits.palette = {0, 0, 0, 0, 10, 20, 30, 0, 40, 50, 60, 0};
    Picture picture;
    ASSERT_TRUE(loadBmpMemory(picture, bmpFile(fourBits)));
    EXPECT_EQ(picture.palette[2].red, 60);
    EXPECT_EQ(picture.palette[3].blue, 0);

    TestEngine test;
    // Set after loading, as the key belongs to drawing. It names a palette index, so it depends on
    // the reader keeping the file's numbering.
    picture.transMode = kTransExplicitKey;
    picture.keyIndex = 2;
    Picture screen = pictureOf({{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}});
    drawPicture(*test.engine, picture, screen, std::nullopt, 0, 0);
    // The row holds indices 1, 2, 0: entry 1 drawn as red 30, green 20, blue 10, then the keyed
    // pixel showing the screen's 9s, then black from entry 0.
    EXPECT_EQ(rgbOf(screen), (std::vector<uint8_t>{30, 20, 10, 9, 9, 9, 0, 0, 0}));

    BmpParts core = indexed(2, 1, 1, {0x40, 0, 0, 0});  // 3-byte entries
    // Two entries of three bytes, as the core header has them. Read as four-byte entries, the
    // second would begin at 5 instead of 4.
    core.palette = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(loadBmpMemory(picture, bmpFile(core, header(12))));
    EXPECT_EQ(indicesOf(picture), (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(picture.palette[1].blue, 4);
    EXPECT_EQ(picture.palette[1].red, 6);
}

}  // namespace
}  // namespace velkan::test
