/*
 * Checks how a picture name from a script is split into a PictureRequest: the tags after a leading
 * ':' set the drawing fields, and what remains is a file name, a mask and a file, or a text to
 * draw. Each call takes an engine, which supplies the clock for the animation start and the
 * variables used in text. Bad tags end in a FatalScriptError whose title and text are checked
 * together with the message the engine showed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/program_exit.h"
#include "graphics/loading/image_tags.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// The mode passed in when a test does not care; rows below that expect kDefault are those whose
// tag names no known mode.
constexpr int32_t kDefault = kTransOpaque;

struct FieldsCase {
    const char* pictureName;
    int32_t transMode;
    int32_t cellCount;
    int32_t cellInterval;
    int32_t animLoop;
    std::vector<int32_t> cellTimes;
    const char* fileName;
};

TEST(ImageTags, SetTheDrawingFieldsAndLeaveTheFileName) {
    // After the '/' come the number of cells, the interval and the loop kind. So "3,160,2" is
    // three cells at 160 going back and forth, while loop kind 3 drops its interval of 100 for
    // kNeverAdvance. Times in angle brackets go to cellTimes, and the interval then holds
    // kPerCellTimes. Only the first ';' ends the tags: a later one, like a leading space, stays in
    // the file name.
    const FieldsCase cases[] = {
        {"sys\\a.bmp", kDefault, 1, 0, kLoopRepeat, {}, "sys\\a.bmp"},
        {": \t l;a.bmp", kTransTopLeftKey, 1, 0, kLoopRepeat, {}, "a.bmp"},
        {":;a.bmp", kDefault, 1, 0, kLoopRepeat, {}, "a.bmp"},
        {":r;a.bmp", kTransTopRightKey, 1, 0, kLoopRepeat, {}, "a.bmp"},
        {":a;a.bmp", kTransAlphaMask, 1, 0, kLoopRepeat, {}, "a.bmp"},
        {":c; a b.bmp", kTransOpaque, 1, 0, kLoopRepeat, {}, " a b.bmp"},
        {":l/3,160,2;cursor0.bmp", kTransTopLeftKey, 3, 160, kLoopBackAndForth, {}, "cursor0.bmp"},
        {":a/2,100,0;b.bmp", kTransAlphaMask, 2, 100, kLoopRepeat, {}, "b.bmp"},
        {":a/2,100,3;b.bmp", kTransAlphaMask, 2, kNeverAdvance, kLoopNone, {}, "b.bmp"},
        {":c/3,<100,200,300>,1;c.bmp",
         kTransOpaque,
         3,
         kPerCellTimes,
         kLoopOnce,
         {100, 200, 300},
         "c.bmp"},
        {":x/2,50,1;f.bmp", kDefault, 2, 50, kLoopOnce, {}, "f.bmp"},  // not a tag letter
        {":l junk/2,50,0 more;f.bmp", kTransTopLeftKey, 2, 50, kLoopRepeat, {}, "f.bmp"},
        {":l/2,50,0;f;g.bmp", kTransTopLeftKey, 2, 50, kLoopRepeat, {}, "f;g.bmp"},
    };
    for (const FieldsCase& c : cases) {
        // A new engine for each row keeps anything one name leaves behind from reaching the next.
        TestEngine t;
        PictureRequest request = parsePictureName(*t.engine, c.pictureName, kDefault);
        EXPECT_EQ(request.kind, PictureKind::File) << c.pictureName;
        EXPECT_EQ(request.fields.transMode, c.transMode) << c.pictureName;
        EXPECT_EQ(request.fields.cellCount, c.cellCount) << c.pictureName;
        EXPECT_EQ(request.fields.cellInterval, c.cellInterval) << c.pictureName;
        EXPECT_EQ(request.fields.animLoop, c.animLoop) << c.pictureName;
        EXPECT_THAT(request.fields.cellTimes, ElementsAreArray(c.cellTimes)) << c.pictureName;
        EXPECT_EQ(request.fileName, c.fileName) << c.pictureName;
    }
}

TEST(ImageTags, UntaggedPicturesTakeTheDefaultMode) {
    TestEngine t;
    EXPECT_EQ(parsePictureName(*t.engine, "a.bmp", kTransAlphaMask).fields.transMode,
              kTransAlphaMask);
    // Tags that set cells but name no mode keep the caller's mode, just as a name without tags
    // does.
    EXPECT_EQ(parsePictureName(*t.engine, ":/2,1,0;a.bmp", kTransTopLeftKey).fields.transMode,
              kTransTopLeftKey);
}

TEST(ImageTags, KeysMasksAndTheAnimationStart) {
    TestEngine t;
    // Moves the clock off zero, so a start time taken from it differs from the 0 that an untagged
    // name gets at the end of this test.
    t.engine->host.clock().sleepMs(4321);
    // The digits may mix upper and lower case and are split in pairs: Ff, 80 and 01 give red,
    // green and blue.
    PictureRequest colour = parsePictureName(*t.engine, ":#Ff8001;k.bmp", kDefault);
    EXPECT_EQ(colour.fields.transMode, kTransExplicitKey);
    EXPECT_EQ(colour.fields.keyRed, 0xFF);
    EXPECT_EQ(colour.fields.keyGreen, 0x80);
    EXPECT_EQ(colour.fields.keyBlue, 0x01);
    EXPECT_EQ(colour.fields.animStartTime, t.engine->host.clock().nowMs());
    EXPECT_EQ(colour.fileName, "k.bmp");

    PictureRequest index = parsePictureName(*t.engine, ":!12;k.bmp", kDefault);
    EXPECT_EQ(index.fields.transMode, kTransExplicitKey);
    EXPECT_EQ(index.fields.keyIndex, 12);

    // The mask name ends at the first ';' and the picture follows it. The caller asks for
    // kTransAlphaMask, but a mask tag sets kTransOpaque instead.
    PictureRequest masked = parsePictureName(*t.engine, ":msys\\mask.bmp;pic.bmp", kTransAlphaMask);
    EXPECT_EQ(masked.kind, PictureKind::MaskJoin);
    EXPECT_EQ(masked.fields.transMode, kTransOpaque);
    EXPECT_EQ(masked.maskName, "sys\\mask.bmp");
    EXPECT_EQ(masked.fileName, "pic.bmp");

    PictureRequest maskedCells = parsePictureName(*t.engine, ":mm.bmp/2,10,0;p.bmp", kDefault);
    EXPECT_EQ(maskedCells.maskName, "m.bmp");
    EXPECT_EQ(maskedCells.fields.cellCount, 2);  // refused when the pictures are joined

    EXPECT_EQ(parsePictureName(*t.engine, "plain.bmp", kDefault).fields.animStartTime, 0u);
}

TEST(ImageTags, TextPicturesTakeUpToElevenColoursAndAVariable) {
    TestEngine t;
    t.engine->vars.strings[5] = "はい";
    // Two colours give two cells, which never advance on their own. The text comes from string
    // variable 5, not from the literal "$5".
    PictureRequest request = parsePictureName(*t.engine, ": s#ffffff#808080$5", kDefault);
    EXPECT_EQ(request.kind, PictureKind::Text);
    EXPECT_THAT(request.colours, ElementsAre(0xFFFFFF, 0x808080));
    EXPECT_EQ(request.text, "はい");
    EXPECT_EQ(request.fields.transMode, kTransAlphaMask);
    EXPECT_EQ(request.fields.cellCount, 2);
    EXPECT_EQ(request.fields.cellInterval, kNeverAdvance);
    EXPECT_EQ(request.fields.animLoop, kLoopNone);

    std::string twelve = ":s";
    // The padding keeps each colour at six digits, from #000000 to #000011. Eleven are taken, up
    // to #000010, and the next one falls through to the text.
    for (int i = 0; i < 12; ++i)
        twelve += "#0000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    twelve += "ok";
    PictureRequest many = parsePictureName(*t.engine, twelve, kDefault);
    EXPECT_EQ(many.colours.size(), 11u);
    EXPECT_EQ(many.text, "#000011ok");  // the twelfth colour is text

    // A ';' has no meaning in a text picture, so it is drawn with the rest.
    EXPECT_EQ(parsePictureName(*t.engine, ":s#123456Hello;x", kDefault).text, "Hello;x");
}

// The rows cover a missing ';', missing or unclosed animation values, too few or too many cell
// times for the count, zero cells, colours with fewer than six hex digits, text without a colour,
// and variable 4096, one past the last.
TEST(ImageTags, MalformedTagsEndTheRunWithTheirMessage) {
    const std::string tagError = std::string("タグエラー");
    const std::string badTag = "タグの指定がおかしいです。";
    struct Case {
        const char* pictureName;
        std::string title;
        std::string message;
    } cases[] = {
        {":l a.bmp", tagError, badTag},
        {":", tagError, badTag},
        {":a/2;b.bmp", tagError, badTag},
        {":a/2,100;b.bmp", tagError, badTag},
        {":a/2,100", tagError, badTag},
        {":c/3,<100,200,300,1;c.bmp", tagError, badTag},
        {":c/3,<100,200>,1;c.bmp", tagError, badTag},
        {":c/3,<100,200,300,400>,1;c.bmp", tagError, badTag},
        {":c/0,100,0;c.bmp", tagError, badTag},
        {":#ff00;x.bmp", "構文エラー",
         "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {":s#ff00zzText", "構文エラー",
         "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {":sText", "エラー", "画像タグ:sの次は色指定#rrggbbです。"},
        {":s", "エラー", "画像タグ:sの次は色指定#rrggbbです。"},
        {":s#ff0000$4096", "エラー", "変数番号4096は範囲外です。（0～4095）"},
    };
    for (const Case& c : cases) {
        // The engine must be new for each row, because messages() is checked from its start and
        // would otherwise begin with the message of an earlier row.
        TestEngine t;
        try {
            parsePictureName(*t.engine, c.pictureName, kDefault);
            // Reached only when the call returns without throwing, which would otherwise let a bad
            // name pass unnoticed.
            ADD_FAILURE() << c.pictureName << " was accepted";
        } catch (const FatalScriptError& error) {
            EXPECT_EQ(error.title, c.title) << c.pictureName;
            // Only the beginning is compared, so further text after the message is allowed here
            // and in the engine's own output below.
            EXPECT_THAT(error.text, StartsWith(c.message)) << c.pictureName;
            EXPECT_THAT(t.messages(), StartsWith(utf8(c.title) + "\n" + utf8(c.message)))
                << c.pictureName;
        }
    }
}

}  // namespace
}  // namespace velkan::test
