/*
 * Builds small games with loose files and archives, loads pictures by name through loadPicture and
 * checks the pixels, the settings and the error messages that come back. One sample of 3 x 2
 * pixels is encoded in each format, so every route can be held against known pixels. The files
 * must be in place before start() runs the definitions that open archives and register plug-ins;
 * loads come after it. A failed load throws, and loadError turns that into a string which the
 * tables of cases can compare. Many tests turn on the picture's name: asking again for the name a
 * Picture already holds decodes nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "archive_builder.h"
#include "archive_game.h"
#include "engine/program_exit.h"
#include "graphics/codecs/jpeg_decoder.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/pixels/draw_picture.h"
#include "picture_fixtures.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Blue, green, red of each pixel, row by row from the top.
Picture sample() {
    return pictureOf({{{1, 2, 3}, {40, 50, 60}, {70, 80, 90}},
                      {{100, 110, 120}, {130, 140, 150}, {160, 170, 180}}});
}

std::vector<uint8_t> sampleRgb() {
    std::vector<uint8_t> rgb;
    Picture picture = sample();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Bgr bgr = pixelAt(picture, x, y);
            // The pixels are blue first and the JPEG encoder wants red first: {1, 2, 3} goes in as
            // 3, 2, 1.
            rgb.insert(rgb.end(), {bgr[2], bgr[1], bgr[0]});
        }
    }
    return rgb;
}

std::string sampleBmp() {
    return asString(bmpFileOf(sample()));
}
std::string sampleSpb() {
    return asString(spbFileOf(sample()));
}
std::string sampleJpeg() {
    return asString(encodeJpeg(3, 2, 3, sampleRgb()));
}

// The JPEG as the library alone decodes it.
DibImage decodedJpeg() {
    // JPEG loses detail, so the sample's own colours cannot be expected back. The same bytes
    // decoded straight from memory are the reference instead.
    DibImage image;
    std::string bytes = sampleJpeg();
    loadJpegMemory(image, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return image;
}

void expectSameImage(const DibImage& actual, const DibImage& expected, const std::string& what) {
    EXPECT_EQ(actual.width, expected.width) << what;
    EXPECT_EQ(actual.height, expected.height) << what;
    EXPECT_EQ(actual.bitCount, expected.bitCount) << what;
    // The raw rows are compared, including their order and padding. The bit count is checked
    // separately because a palette picture could hold the same bytes.
    EXPECT_EQ(actual.bits, expected.bits) << what;
}

// The first line of the error the load ends with: "title: message", UTF-8;
// empty when it loads.
std::string loadError(ArchiveGame& game, Picture& picture, const std::string& pictureName) {
    try {
        loadPicture(game.engine(), picture, pictureName);
    } catch (const FatalScriptError& error) {
        // Without a line break find returns npos, and substr then keeps the whole text. Exceptions
        // of other types are not caught and fail the test.
        return utf8(error.title) + ": " + utf8(error.text.substr(0, error.text.find('\n')));
    }
    return "";
}

std::string shown(std::string_view title, std::string_view message) {
    // Has to join the parts just as loadError does, since the two strings are compared whole.
    return utf8(title) + ": " + utf8(message);
}

Member member(const std::string& name, uint8_t kind, const std::string& bytes) {
    // The last field is the length of the bytes as given. For an SPB member that is the packed
    // stream, not the picture it unpacks to.
    return {name, kind, bytes, uint32_t(bytes.size())};
}

// The picture plug-in shipped with the game, registered for "pic".
void shipPicturePlugin(GameDir& dir) {
    fs::create_directories(dir.path() + "/plugins");
    // Throws if the file is already there, so this may be called once per game directory, and
    // before the start that registers the plug-in.
    fs::copy_file(VELKAN_TEST_PICTURE_PLUGIN, dir.path() + "/plugins/pic.spi.so");
}
// The script names the plug-in without the ".so" of the copied file and with a backslash; both
// have to be resolved when it is registered.
constexpr const char* kPicturePluginDefinition = "spi \"plugins\\pic.spi|PIC\"\n";

TEST(PictureLoader, ReadsEachFormatLooseAndInPlaceFromTheArchive) {
    struct Case {
        const char* pictureName;
        DibImage expected;
    };
    // The names differ from the files in case and in the kind of slash, so finding them is tested
    // along with decoding them.
    const Case cases[] = {
        {"loose.bmp", sample()},
        {"Loose.SPB", sample()},
        {"loose.jpg", decodedJpeg()},
        {"pics/lzss.bmp", sample()},
        {"pics\\spb.bmp", sample()},
        {"pics\\photo.JPG", decodedJpeg()},
        {"pics\\copied.jpeg", decodedJpeg()},  // no in-place route: a temporary copy
    };
    ArchiveGame game;
    game.dir.write("loose.bmp", sampleBmp());
    game.dir.write("loose.spb", sampleSpb());
    game.dir.write("loose.jpg", sampleJpeg());
    // The members take different routes: LZSS data, an SPB stream kept under a .bmp name (kind 1),
    // a JPEG of kind 0 and a JPEG stored as an ordinary file.
    game.dir.write("arc.vka", vkaArchive({lzssMember("pics\\lzss.bmp", sampleBmp()),
                                          member("pics\\spb.bmp", 1, sampleSpb()),
                                          member("pics\\photo.jpg", 0, sampleJpeg()),
                                          storedMember("pics\\copied.jpeg", sampleJpeg())}));
    game.start("vka\n");
    for (const Case& c : cases) {
        // A fresh Picture each time, so that nothing from the case before can be reused.
        Picture picture;
        EXPECT_EQ(loadError(game, picture, c.pictureName), "") << c.pictureName;
        expectSameImage(picture, c.expected, c.pictureName);
        // The name is kept as it was asked for, not as the file or member spells it.
        EXPECT_EQ(picture.name, c.pictureName);
        EXPECT_EQ(picture.transMode, kTransTopLeftKey) << c.pictureName;
        EXPECT_TRUE(fs::is_empty(game.tempDir())) << c.pictureName;
    }
}

TEST(PictureLoader, TheSamePictureNameOnlyRewindsTheCells) {
    ArchiveGame game;
    game.dir.write("a.bmp", sampleBmp());
    game.start("");
    Picture picture;
    loadPicture(game.engine(), picture, ":c/3,10,0;a.bmp");
    // Stands for an animation that has reached its last cell.
    picture.cell = 2;
    // The file now holds a single pixel, so the width tells whether it was read again: 3 for the
    // old picture, 1 for the new.
    game.dir.write("a.bmp", asString(bmpFileOf(pictureOf({{{9, 9, 9}}}))));
    loadPicture(game.engine(), picture, ":c/3,10,0;a.bmp");
    EXPECT_EQ(picture.cell, 0);
    EXPECT_EQ(picture.width, 3);  // not decoded again
    // Names are compared as they are written. This one has no tag and other capitals, so the file
    // is decoded again and the cells and the mode go back to their defaults.
    loadPicture(game.engine(), picture, "A.BMP");
    EXPECT_EQ(picture.width, 1);
    EXPECT_EQ(picture.cellCount, 1);
    EXPECT_EQ(picture.transMode, kTransTopLeftKey);
}

TEST(PictureLoader, TransmodeSetsTheModeOfUntaggedPictures) {
    struct Case {
        const char* define;
        const char* pictureName;
        int32_t transMode;
    };
    // The last transmode wins. An empty tag still takes the mode set there, while a tag with a
    // letter overrides it, even with a space in front.
    const Case cases[] = {
        {"", "a.bmp", kTransTopLeftKey},
        {"transmode alpha\n", "a.bmp", kTransAlphaMask},
        {"transmode copy\n", "a.bmp", kTransOpaque},
        {"transmode alpha\ntransmode leftup\n", "a.bmp", kTransTopLeftKey},
        {"transmode copy\n", ":;a.bmp", kTransOpaque},
        {"transmode copy\n", ": l;a.bmp", kTransTopLeftKey},
    };
    for (const Case& c : cases) {
        // Definitions are read once when the game starts, so each case needs a game of its own.
        ArchiveGame game;
        game.dir.write("a.bmp", sampleBmp());
        game.start(c.define);
        Picture picture;
        loadPicture(game.engine(), picture, c.pictureName);
        EXPECT_EQ(picture.transMode, c.transMode) << c.define << c.pictureName;
    }
    // The word for kTransOpaque is "copy"; "opaque" is refused as a wrong command.
    expectFatalErrors({{"an unknown word", "*define\ntransmode opaque\ngame\n*start\nend\n",
                        "構文エラー", "不正な命令\"transmode\"です。"}});
}

struct MessageCase {
    const char* what;
    const char* define;
    const char* pictureName;
    std::string error;  // "title: message", UTF-8; empty: loads
};

// Every game has a broken BMP, a file of an extension nobody reads, the test
// plug-in and an archive of broken members; each case loads one picture.
void expectMessages(const std::vector<MessageCase>& cases) {
    for (const MessageCase& c : cases) {
        ArchiveGame game;
        game.dir.write("a.bmp", sampleBmp());
        // Begins like a BMP but ends before the headers do, so it is found and then fails in the
        // decoder.
        game.dir.write("broken.bmp", "BM too short");
        game.dir.write("a.xyz", sampleBmp());
        // The test plug-in reads its pictures as text. These three make it fail outright, deliver
        // too few pixels, or cut the palette short.
        game.dir.write("fails.pic", "fail");
        game.dir.write("short.pic", "2 2 24 ff0000 short-pixels");
        game.dir.write("header.pic", "2 2 8 ff0000 short-info");
        shipPicturePlugin(game.dir);
        std::string truncated = sampleSpb();
        // One member for each way a load can end: not compressed, bad LZSS data, an SPB stream cut
        // after 8 bytes, no real JPEG, and an extension without a decoder.
        game.dir.write("arc.vka", vkaArchive({storedMember("stored.bmp", sampleBmp()),
                                              member("lzss.bmp", 2, "\xff\xff"),
                                              member("truncated.bmp", 1, truncated.substr(0, 8)),
                                              member("photo.jpg", 0, "not a JPEG"),
                                              storedMember("copy.xyz", sampleBmp())}));
        // The plug-in is registered in every case, so its presence must not change the messages of
        // the other formats.
        game.start(std::string(kPicturePluginDefinition) + c.define);
        Picture picture;
        EXPECT_EQ(loadError(game, picture, c.pictureName), c.error) << c.what;
        // Has to hold after failed loads too: a temporary copy may not outlive the error.
        EXPECT_TRUE(fs::is_empty(game.tempDir())) << c.what;
    }
}

TEST(PictureLoader, ReportsEveryPictureItCannotHave) {
    const std::string loadFailed = shown("エラー", "ロード失敗!");
    // With an archive open, the message for a missing file depends on the extension: .bmp and .jpg
    // names are reported as missing from the archive, a .png name as a file that cannot be opened.
    // Anything found but not decodable ends in the general failure.
    expectMessages({
        {"found nowhere", "", "none.bmp", shown("ロードエラー", "ファイルnone.bmpを開けません。")},
        {"not in the archive set", "vka\n", "none.bmp",
         shown("エラー", "VKAアーカイブからファイルnone.bmpがみつかりません")},
        {"no JPEG member", "vka\n", "none.jpg",
         shown("エラー", "VKAアーカイブからファイルnone.jpgがみつかりません")},
        {"other names are resolved", "vka\n", "none.png",
         shown("ロードエラー", "ファイルnone.pngを開けません。")},
        {"no decoder", "", "a.xyz", shown("ロードエラー", "ファイルa.xyzを開けません。")},
        {"no decoder for a copy", "vka\n", "copy.xyz",
         shown("ロードエラー", "ファイルcopy.xyzを開けません。")},
        {"a broken BMP", "", "broken.bmp", loadFailed},
        {"a BMP member stored as it is", "vka\n", "stored.bmp",
         shown("エラー", "BMPが圧縮されていません")},
        {"an LZSS member that is no BMP", "vka\n", "lzss.bmp", loadFailed},
        {"an SPB member that ends early", "vka\n", "truncated.bmp", loadFailed},
        {"a JPEG member the library refuses", "vka\n", "photo.jpg", loadFailed},
        {"a plug-in that fails", "", "fails.pic", loadFailed},
        {"a plug-in's pixels too few", "", "short.pic", loadFailed},
        {"a plug-in's palette cut short", "", "header.pic", loadFailed},
        {"a mask joined to cells", "", ":ma.bmp/2,100,0;a.bmp",
         shown("エラー", "画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。")},
        {"a missing mask", "", ":mnone.bmp;a.bmp",
         shown("ロードエラー", "ファイルnone.bmpを開けません。")},
    });
}

TEST(PictureLoader, NoloaderrorSilencesOnlyFilesFoundNowhereAndMissingDecoders) {
    const std::string loadFailed = shown("エラー", "ロード失敗!");
    // A file found nowhere loads as nothing, without a message. A .bmp missing from the archive
    // set and a file without a decoder lose only their own message and still end in the general
    // failure. A broken file is reported as before.
    expectMessages({
        {"found nowhere", "noloaderror\n", "none.bmp", ""},
        {"a plug-in name found nowhere", "vka\nnoloaderror\n", "none.png", ""},
        {"not in the archive set", "vka\nnoloaderror\n", "none.bmp", loadFailed},
        {"no decoder", "noloaderror\n", "a.xyz", loadFailed},
        {"a broken BMP", "noloaderror\n", "broken.bmp", loadFailed},
    });
}

TEST(PictureLoader, ASilencedMissKeepsItsNameAndIsNotTriedAgain) {
    ArchiveGame game;
    game.start("noloaderror\n");
    Picture picture;
    loadPicture(game.engine(), picture, ":c;none.bmp");
    EXPECT_FALSE(picture.hasImage());
    // The name is set even though there is no image, and that is what stops the next request from
    // searching again.
    EXPECT_EQ(picture.name, ":c;none.bmp");
    // The file exists from here on, yet the same name must still give no image.
    game.dir.write("none.bmp", sampleBmp());
    loadPicture(game.engine(), picture, ":c;none.bmp");
    EXPECT_FALSE(picture.hasImage());
}

TEST(PictureLoader, OptionalPicturesFoundNowhereAreSmallAndBlack) {
    // An ordinary load would end differently under each of these: a file error, an archive error,
    // and the general failure. The optional one must end the same way in all three.
    for (const char* define : {"", "vka\n", "vka\nnoloaderror\n"}) {
        ArchiveGame game;
        game.start(define);
        Picture picture;
        loadOptionalPicture(game.engine(), picture, ":l/2,100,0;cursor.bmp");
        EXPECT_EQ(picture.width, kOptionalPictureSide) << define;
        EXPECT_EQ(picture.height, kOptionalPictureSide) << define;
        EXPECT_THAT(picture.bits, Each(0)) << define;
        EXPECT_EQ(picture.cellCount, 2) << define;
        EXPECT_EQ(game.messages(), "") << define;
        // The flag belongs to the engine and not to the picture, so it must be down again before
        // the next ordinary load.
        EXPECT_FALSE(game.engine().pictures.optionalLoad);
    }
}

TEST(PictureLoader, PluginsDecodeTheirExtensionsLooseAndFromArchives) {
    ArchiveGame game;
    shipPicturePlugin(game.dir);
    // Width, height, bits and a colour written red first: ff0000 therefore reads back as {0, 0,
    // 255} in blue, green, red.
    game.dir.write("red.PIC", "2 3 24 ff0000");
    game.dir.write("arc.vka", vkaArchive({storedMember("grey.pic", "4 1 8 808080")}));
    game.start(std::string("vka\n") + kPicturePluginDefinition);

    Picture red;
    loadPicture(game.engine(), red, "red.pic");
    EXPECT_EQ(red.width, 2);
    EXPECT_EQ(red.height, 3);
    EXPECT_EQ(pixelAt(red, 1, 2), (Bgr{0, 0, 255}));

    Picture grey;
    loadPicture(game.engine(), grey, "grey.pic");
    EXPECT_EQ(grey.bitCount, kPaletteBits);
    // A palette picture holds indexes, so it is drawn onto a 24-bit screen to see its real colour.
    // The screen starts at 1 so that an undrawn pixel cannot pass for the expected 128.
    Picture screen = pictureOf({{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}});
    // The whole picture has one colour, which the default top-left key would make transparent.
    grey.transMode = kTransOpaque;
    drawPicture(game.engine(), grey, screen, std::nullopt, 0, 0);
    EXPECT_EQ(pixelAt(screen, 3, 0), (Bgr{128, 128, 128}));
    EXPECT_TRUE(fs::is_empty(game.tempDir()));  // the copy went with the load
    // Two pictures went through the plug-in, but its library takes one slot.
    EXPECT_EQ(game.engine().resources.pluginLibraries.slotsUsed(), 1u);
}

TEST(PictureLoader, AMaskJoinsThePictureIntoAnAlphaPicture) {
    ArchiveGame game;
    game.dir.write("a.bmp", sampleBmp());
    // Larger than the picture: only its top-left corner counts.
    game.dir.write("big.bmp",
                   asString(bmpFileOf(pictureOf({{{0, 0, 0}, {255, 9, 9}, {7, 7, 7}, {5, 5, 5}},
                                                 {{128, 0, 0}, {64, 0, 0}, {32, 1, 2}, {5, 5, 5}},
                                                 {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}}))));
    // Smaller, and of a palette: the rest of the mask stays black (opaque).
    std::vector<uint8_t> palette(256 * 4, 0);
    // Palette entries have 4 bytes, so entry 1 starts at byte 4. It becomes a grey of 200 while
    // all the others stay black.
    palette[4 * 1 + 0] = palette[4 * 1 + 1] = palette[4 * 1 + 2] = 200;
    // One pixel of 8 bits with index 1, followed by three bytes that pad its row to 4.
    game.dir.write("small.bmp", asString(bmpFile({1, 1, 8, 0, 0, palette, {1, 0, 0, 0}})));
    game.start("");

    Picture big;
    loadPicture(game.engine(), big, ":mbig.bmp;a.bmp");
    EXPECT_EQ(big.transMode, kTransAlphaMask);
    // The picture's 3 columns and then 3 of mask. The mask's fourth column and third row are cut
    // off.
    EXPECT_EQ(big.width, 6);
    EXPECT_EQ(big.height, 2);
    EXPECT_EQ(big.name, "");  // loaded again on every request
    expectSameImage(
        pictureOf({{{1, 2, 3}, {40, 50, 60}, {70, 80, 90}, {0, 0, 0}, {255, 9, 9}, {7, 7, 7}},
                   {{100, 110, 120},
                    {130, 140, 150},
                    {160, 170, 180},
                    {128, 0, 0},
                    {64, 0, 0},
                    {32, 1, 2}}}),
        big, "big mask");
    // Drawn through its mask: D = T[S][255 - M] + T[D][M].
    Picture screen = pictureOf({{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}});
    drawPicture(game.engine(), big, screen, std::nullopt, 0, 0);
    // Mask 0 leaves the picture's 1, 2, 3. The mask {255, 9, 9} gives pure screen in all channels,
    // so its blue value counts for each. With mask 7, blue is 70 × 248 / 255 = 68, plus 7 from the
    // white screen, which makes 75. The last three zeros pad the 9 bytes of the row to 12.
    EXPECT_THAT(screen.bits, ElementsAre(1, 2, 3, 255, 255, 255, 70 * 248 / 255 + 7,
                                         80 * 248 / 255 + 7, 90 * 248 / 255 + 7, 0, 0, 0));

    Picture small;
    loadPicture(game.engine(), small, ":msmall.bmp;a.bmp");
    // Column 3 is the first of the mask half. Only its top pixel is covered by the small mask.
    EXPECT_EQ(pixelAt(small, 3, 0), (Bgr{200, 200, 200}));
    EXPECT_EQ(pixelAt(small, 4, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(pixelAt(small, 3, 1), (Bgr{0, 0, 0}));
}

TEST(PictureLoader, TextPicturesHaveACellPerColourWithTheirMasks) {
    ArchiveGame game;
    game.start("");
    game.engine().vars.strings[5] = "ab";
    Picture picture;
    loadPicture(game.engine(), picture, ":s#ffffff#808080$5");
    const int half = 2 * 26 / 2;  // bytes × character width / 2
    // "ab" has 2 bytes, so half is 26. Each colour needs a text cell and a mask of that width,
    // which makes 26 × 2 × 2 = 104.
    EXPECT_EQ(picture.width, half * 2 * 2);
    EXPECT_EQ(picture.height, 26);
    EXPECT_EQ(picture.transMode, kTransAlphaMask);
    EXPECT_EQ(picture.cellCount, 2);
    // The cells are there to choose a colour from, not to play in time.
    EXPECT_EQ(picture.cellInterval, kNeverAdvance);
    EXPECT_EQ(picture.name, ":s#ffffff#808080$5");
    for (int cell = 0; cell < 2; ++cell) {
        // Looks at the top-left corner of each mask, x = 26 and x = 78. No glyph reaches it, so it
        // is white, which means transparent.
        EXPECT_EQ(pixelAt(picture, cell * 2 * half + half, 0), (Bgr{255, 255, 255})) << cell;
    }
    // The name holds "$5" and not its contents, so the change goes unnoticed. Built again, four
    // bytes would make the picture 208 wide.
    game.engine().vars.strings[5] = "abcd";
    loadPicture(game.engine(), picture, ":s#ffffff#808080$5");
    EXPECT_EQ(picture.width, half * 2 * 2);  // the same picture name is not built again
}

TEST(PictureLoader, TextPictureGlyphsCoverTheColourCellAsTheMaskLetsThemThrough) {
    ArchiveGame game;
    game.start("");
    // A black shadow would darken the mask without brightening the colour cell, and the sum
    // checked below would no longer be 255.
    game.engine().text.window.shadow = false;
    Picture picture;
    loadPicture(game.engine(), picture, ":s#ffffffあ");
    // One colour makes one cell: the left half is its text, the right half its mask.
    const int half = picture.width / 2;
    int inked = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < half; ++x) {
            // White over black shows the coverage a; the mask is 255 - a.
            Bgr colour = pixelAt(picture, x, y);
            Bgr mask = pixelAt(picture, half + x, y);
            // ASSERT ends the test at the first wrong pixel instead of reporting every one. An
            // empty cell would pass this check as 0 + 255, which is why the inked pixels are
            // counted as well.
            ASSERT_EQ(colour[0] + mask[0], 255) << x << "," << y;
            inked += colour[0] > 128;
        }
    }
    EXPECT_GT(inked, 40);  // the glyph is there, not an empty cell
}

TEST(PictureLoader, ShownFilesGoIntoTheFileLogOnce) {
    ArchiveGame game;
    game.dir.write("sys/a.bmp", sampleBmp());
    game.start("filelog\n");
    Picture first;
    // A second Picture, because the first would be free to skip a name it already holds.
    Picture second;
    loadPicture(game.engine(), first, ":c;Sys/a.bmp");
    // Both requests come down to one entry: the tag is dropped, the letters become capitals and
    // the slash a backslash.
    loadPicture(game.engine(), second, "sys\\A.bmp");
    // The initialisation has loaded the lookback's marks, which are logged too.
    EXPECT_THAT(
        game.engine().fileLog.names(),
        ElementsAre("UONCUR.BMP", "UOFFCUR.BMP", "DONCUR.BMP", "DOFFCUR.BMP", "SYS\\A.BMP"));
}

TEST(PictureLoader, WithoutFilelogNothingIsLogged) {
    ArchiveGame game;
    game.dir.write("a.bmp", sampleBmp());
    game.start("");
    Picture picture;
    loadPicture(game.engine(), picture, "a.bmp");
    // The lookback's marks, which the log lists when filelog is set, must be missing here too.
    EXPECT_THAT(game.engine().fileLog.names(), IsEmpty());
}

}  // namespace
}  // namespace velkan::test
