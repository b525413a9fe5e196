/*
 * Checks how BMP bytes become a Picture, and that bytes which are not a complete, supported BMP
 * leave no picture at all. Small descriptions of a picture are turned into file bytes by bmpFile,
 * loaded from memory and compared pixel by pixel or index by index; one test goes through files on
 * disk instead. The two base pictures serve both sides: they load as they stand, and the broken
 * files are mostly made from them by changing a field or cutting off bytes.
 */
#include <gtest/gtest.h>

#include "graphics/codecs/bmp_reader.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// 2 x 2, 24 bits: rows of 6 bytes padded to 8, stored bottom row first.
BmpParts twoByTwo() {
    BmpParts parts;
    parts.width = 2;
    parts.height = 2;
    parts.pixels = {1, 2, 3, 4,  5,  6,  0, 0,  // bottom row
                    7, 8, 9, 10, 11, 12, 0, 0};
    return parts;
}

// 3 x 1, 8 bits, a palette of three colours.
BmpParts threeIndices() {
    BmpParts parts;
    parts.width = 3;
    parts.height = 1;
    parts.bitCount = 8;
    // Matches the twelve palette bytes below: three entries of blue, green, red and an unused
    // byte.
    parts.coloursUsed = 3;
    parts.palette = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
    // Three indices and one byte that pads the row to a multiple of four.
    parts.pixels = {2, 0, 1, 0};
    return parts;
}

TEST(BmpReader, ReadsRowsBottomUpAsStored) {
    Picture picture;
    std::vector<uint8_t> file = bmpFile(twoByTwo());
    ASSERT_TRUE(loadBmpMemory(picture, file));
    EXPECT_EQ(picture.bitCount, 24);
    EXPECT_EQ(picture.paletteCount, 0);
    // The top row comes from the second half of the stored bytes, because a positive height means
    // bottom row first.
    EXPECT_EQ(pixelAt(picture, 0, 0), (Bgr{7, 8, 9}));
    EXPECT_EQ(pixelAt(picture, 1, 0), (Bgr{10, 11, 12}));
    EXPECT_EQ(pixelAt(picture, 0, 1), (Bgr{1, 2, 3}));
    EXPECT_EQ(pixelAt(picture, 1, 1), (Bgr{4, 5, 6}));
}

TEST(BmpReader, ReadsThePaletteEntriesTheHeaderCounts) {
    Picture picture;
    ASSERT_TRUE(loadBmpMemory(picture, bmpFile(threeIndices())));
    // The table is filled up to 256 entries although the file has three, so an index beyond the
    // file's colours still has an entry, a black one.
    EXPECT_EQ(picture.paletteCount, 256);
    ASSERT_EQ(picture.palette.size(), 256u);
    EXPECT_EQ(picture.palette[1].blue, 40);
    EXPECT_EQ(picture.palette[2].red, 90);
    EXPECT_EQ(picture.palette[3].blue, 0);  // beyond the colours used
    EXPECT_EQ(picture.row(0)[0], 2);
    EXPECT_EQ(picture.row(0)[2], 1);

    BmpParts oneBit;  // 1 and 4 bits become 8-bit indices, drawn through the palette
    oneBit.width = 3, oneBit.height = 1, oneBit.bitCount = 1;
    oneBit.palette = {0, 0, 0, 0, 255, 255, 255, 0};
    // 0xA0 is 10100000 in binary; the highest bit is the leftmost pixel, so the row reads 1, 0, 1.
    oneBit.pixels = {0xA0, 0, 0, 0};
    ASSERT_TRUE(loadBmpMemory(picture, bmpFile(oneBit)));
    EXPECT_EQ(picture.paletteCount, 256);
    EXPECT_EQ(picture.row(0)[0], 1);
    EXPECT_EQ(picture.row(0)[1], 0);
    EXPECT_EQ(picture.row(0)[2], 1);
    EXPECT_EQ(picture.palette[1].green, 255);
}

TEST(BmpReader, FindsLooseFilesAsTheScriptNamesThem) {
    GameDir dir;
    dir.write("sys/girl.bmp", asString(bmpFile(twoByTwo())));
    const GameDirectory game(dir.path());
    Picture picture;
    // The file on disk is sys/girl.bmp; the lookup has to bridge both the case and the backslash
    // before the reader gets a path.
    EXPECT_TRUE(loadBmpFile(picture, game.find("SYS\\Girl.BMP").value()));
    EXPECT_EQ(pixelAt(picture, 1, 1), (Bgr{4, 5, 6}));
    EXPECT_FALSE(loadBmpFile(picture, dir.path() + "/sys/boy.bmp"));
    // The picture still held the girl from the load above, so a missing file must clear it and not
    // merely return false.
    EXPECT_FALSE(picture.hasImage());
}

BmpHeaderParts coreLayout() {
    BmpHeaderParts layout;
    layout.headerSize = 12;
    return layout;
}

// Every broken file is a picture that did not load, whatever was there before.
TEST(BmpReader, BrokenFilesDoNotLoad) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    // Takes the parts by value, so each case alters its own copy of a valid picture. The change is
    // a template parameter because every lambda has a type of its own.
    auto with = [](BmpParts parts, auto change) {
        change(parts);
        return bmpFile(parts);
    };
    std::vector<uint8_t> shortHeader = bmpFile(twoByTwo());
    // File header and info header take 14 + 40 = 54 bytes; this is one short.
    shortHeader.resize(53);
    std::vector<uint8_t> shortPixels = bmpFile(twoByTwo());
    // The byte removed is only padding of the last row, yet the row counts as incomplete without
    // it.
    shortPixels.pop_back();
    std::vector<uint8_t> shortPalette = bmpFile(threeIndices());
    // Ten of the twelve palette bytes remain, which ends the file in the middle of the third
    // entry.
    shortPalette.resize(54 + 10);
    std::vector<uint8_t> coreHeader = bmpFile(twoByTwo(), coreLayout());
    // The 12-byte core header loses its last two bytes.
    coreHeader.resize(14 + 10);
    // The sizes are chosen at the edges. A width of 0x40000000 at 24 bits makes a row of 6 * 2^32
    // bits, which wraps to 0 in 32-bit arithmetic. INT32_MIN has no positive counterpart, so
    // turning it into a row count overflows. Two rows of two pixels need 8 bytes at 16 bits and 16
    // bytes at 32 bits, and the cut cases have 7 and 15. Three rows of 8 bytes need 24 where the
    // file has 16.
    const Case cases[] = {
        {"empty file", {}},
        {"header cut short", shortHeader},
        {"pixels cut short", shortPixels},
        {"palette cut short", shortPalette},
        {"more rows than the file holds", with(twoByTwo(), [](BmpParts& p) { p.height = 3; })},
        {"a huge height over a small file",
         with(twoByTwo(), [](BmpParts& p) { p.height = 0x7FFFFFFF; })},
        {"a width that overflows a row",
         with(twoByTwo(), [](BmpParts& p) { p.width = 0x40000000; })},
        {"a side beyond 65535",
         with(twoByTwo(), [](BmpParts& p) { p.width = 65536, p.height = 1; })},
        {"zero width", with(twoByTwo(), [](BmpParts& p) { p.width = 0; })},
        {"negative width", with(twoByTwo(), [](BmpParts& p) { p.width = -2; })},
        {"run lengths that end before the last row",
         with(threeIndices(), [](BmpParts& p) { p.compression = 1; })},
        {"run lengths without the bytes of a move",
         with(threeIndices(),
              [](BmpParts& p) {
                  // 0, 2 announces a move, which needs a step right and a step up; only one of the
                  // two bytes is there.
                  p.compression = 1, p.pixels = {0, 2, 1};
              })},
        {"literal run lengths cut short", with(threeIndices(),
                                               [](BmpParts& p) {
                                                   // 0, 3 announces three literal indices, but only two
                                                   // follow.
                                                   p.compression = 1, p.pixels = {0, 3, 1, 2};
                                               })},
        {"top-down run lengths",
         with(threeIndices(), [](BmpParts& p) { p.compression = 1, p.height = -1; })},
        {"RLE4 on 8 bits", with(threeIndices(), [](BmpParts& p) { p.compression = 2; })},
        {"RLE8 on 4 bits",
         with(threeIndices(), [](BmpParts& p) { p.compression = 1, p.bitCount = 4; })},
        {"bit fields", with(twoByTwo(), [](BmpParts& p) { p.compression = 3; })},
        {"bit fields on 8 bits", with(threeIndices(), [](BmpParts& p) { p.compression = 3; })},
        {"bit-field masks cut short",
         with(twoByTwo(), [](BmpParts& p) { p.compression = 3, p.bitCount = 16, p.pixels = {}; })},
        {"a JPEG inside", with(twoByTwo(), [](BmpParts& p) { p.compression = 4; })},
        {"bit fields with alpha", with(twoByTwo(), [](BmpParts& p) { p.compression = 6; })},
        {"16-bit rows cut short",
         with(twoByTwo(), [](BmpParts& p) { p.bitCount = 16, p.pixels.resize(7); })},
        {"32-bit rows cut short",
         with(twoByTwo(), [](BmpParts& p) { p.bitCount = 32, p.pixels.resize(15); })},
        {"top-down rows cut short",
         with(twoByTwo(), [](BmpParts& p) { p.height = -2, p.pixels.resize(15); })},
        {"the most negative height", with(twoByTwo(), [](BmpParts& p) { p.height = INT32_MIN; })},
        {"a core header cut short", coreHeader},
        {"no depth", with(twoByTwo(), [](BmpParts& p) { p.bitCount = 0; })},
        {"an odd depth", with(twoByTwo(), [](BmpParts& p) { p.bitCount = 7; })},
        {"more colours than 8 bits have",
         with(threeIndices(), [](BmpParts& p) { p.coloursUsed = 257; })},
        {"a palette on 24 bits", with(twoByTwo(), [](BmpParts& p) { p.coloursUsed = 1; })},
        {"more colours than 4 bits have",
         with(threeIndices(), [](BmpParts& p) { p.bitCount = 4, p.coloursUsed = 17; })},
    };
    for (const Case& c : cases) {
        Picture picture;
        // Loading a good picture first gives the last check its meaning: in a fresh Picture
        // hasImage would be false whether or not the failed load cleared anything.
        ASSERT_TRUE(loadBmpMemory(picture, bmpFile(twoByTwo())));
        EXPECT_FALSE(loadBmpMemory(picture, c.file)) << c.what;
        EXPECT_FALSE(picture.hasImage()) << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
