// The colour filters and the bar and number overlays in the composed scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/overlays/overlays.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/scene/composition.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Blue, green, red. The three channels differ so that a swapped channel shows, and none is 0, so a
// composed pixel can be told from a zeroed one. The grey is (10 + 20 + 30) / 3 = 20.
constexpr Bgr kBackground{10, 20, 30};

// A failed script is reported but the run is still returned, because ASSERT cannot be used in a
// function with a result. Callers keep the run in a local while they hold references into its
// engine.
GameRun runBody(const std::string& body) {
    GameRun run = runGameBody(body + "\nend\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    return run;
}

// Writes straight into the picture, past the script commands, so call it after the script has run
// and before composeScene reads the background.
void fillBackground(Engine& engine, Bgr colour) {
    Picture& background = engine.screen.backgroundPicture;
    for (int y = 0; y < background.height; ++y) {
        for (int x = 0; x < background.width; ++x) setPixel(background, x, y, colour);
    }
}

Bgr inverted(Bgr c) {
    return {uint8_t(255 - c[0]), uint8_t(255 - c[1]), uint8_t(255 - c[2])};
}

// Blue, green, red of the tint weighted by the pixel's grey.
Bgr tinted(Bgr c, Bgr tint) {
    // The channels add up as int, so even white's 765 does not wrap before the division. The grey
    // picks a table row and each tint channel an entry in it.
    const auto& weights = blendTable[(c[0] + c[1] + c[2]) / 3];
    return {weights[tint[0]], weights[tint[1]], weights[tint[2]]};
}

// The two filters do not commute. With nega 1 the background becomes {245, 235, 225} first, so the
// tint is weighted by grey 235; with nega 2 the tint is weighted by grey 20 and the result
// inverted.
TEST(Filters, NegativeBeforeOrAfterMonochrome) {
    // #FFC080 in blue, green, red order.
    const Bgr sepia{0x80, 0xc0, 0xff};
    const Bgr white{255, 255, 255};
    struct FilterCase {
        const char* what;
        std::string body;
        Bgr expected;
    };
    const FilterCase cases[] = {
        {"no filter", "", kBackground},
        {"negative", "nega 1", inverted(kBackground)},
        {"grey", "monocro #ffffff", tinted(kBackground, white)},
        {"sepia", "monocro #FFC080", tinted(kBackground, sepia)},
        {"inverted, then grey", "nega 1:monocro #ffffff", tinted(inverted(kBackground), white)},
        {"sepia, then inverted", "nega 2:monocro #ffc080", inverted(tinted(kBackground, sepia))},
        {"inverted, then sepia", "nega 1:monocro #ffc080", tinted(inverted(kBackground), sepia)},
        {"monocro off", "monocro #ffc080:monocro OFF", kBackground},
        {"nega 0", "nega 1:nega 0", kBackground},
    };
    for (const FilterCase& c : cases) {
        GameRun run = runBody(c.body);
        Engine& engine = *run.engine;
        fillBackground(engine, kBackground);
        composeScene(engine);
        EXPECT_EQ(pixelAt(engine.screen.sceneBuffer, 100, 100), c.expected) << c.what;
        // The cases that switch their filter off again also expect 639: the commands themselves
        // mark the screen's full width, whatever state they end in.
        EXPECT_EQ(engine.screen.dirtyRect.right, c.body.empty() ? 0 : 639) << c.what;
    }
}

// A partial update inverts exactly the composed area.
TEST(Filters, CoverOnlyTheComposedArea) {
    GameRun run = runBody("nega 1");
    Engine& engine = *run.engine;
    fillBackground(engine, kBackground);
    Picture& scene = engine.screen.sceneBuffer;
    // Clears what the script run left in the scene, so that a pixel still zero after composing was
    // not touched.
    std::fill(scene.bits.begin(), scene.bits.end(), uint8_t(0));
    // The composed area reaches one pixel past the right and bottom given here: 21 is inverted,
    // column 22 is not.
    composeScene(engine, DirtyRect{10, 10, 20, 20});
    EXPECT_EQ(pixelAt(scene, 10, 10), inverted(kBackground));
    EXPECT_EQ(pixelAt(scene, 21, 21), inverted(kBackground));
    EXPECT_EQ(pixelAt(scene, 22, 21), Bgr{});
    EXPECT_EQ(pixelAt(scene, 9, 10), Bgr{});
}

// The arguments are number, value, x, y, width, height, maximum, colour. Value 50 of 100 fills 200
// * 50 / 100 = 100 columns, 10 to 109, in rows 20 to 27.
TEST(Bars, FillValueOverMaximumOfTheWidth) {
    const Bgr red{0, 0, 255};
    struct BarCase {
        const char* what;
        std::string body;
        int x, y;
        Bgr expected;
    };
    // The extreme cases guard the arithmetic. Value times width exceeds 32 bits in the far-off
    // one. In the next, top plus height is -2189591172, which would wrap to 2105376124 in 32 bits
    // and make the bar cover the tested pixel.
    const BarCase cases[] = {
        {"first column", "bar 0,50,10,20,200,8,100,#ff0000", 10, 20, red},
        {"last drawn column", "bar 0,50,10,20,200,8,100,#ff0000", 109, 27, red},
        {"half of the width only", "bar 0,50,10,20,200,8,100,#ff0000", 110, 20, kBackground},
        {"below the height", "bar 0,50,10,20,200,8,100,#ff0000", 10, 28, kBackground},
        {"value 0 draws nothing", "bar 0,0,10,20,200,8,100,#ff0000", 10, 20, kBackground},
        {"maximum 0 draws nothing", "bar 0,5,10,20,200,8,0,#ff0000", 10, 20, kBackground},
        {"beyond the screen's edge", "bar 99,100,600,470,200,50,100,#ff0000", 639, 479, red},
        {"far-off numbers", "bar 0,2147483647,2147483000,-5,2147483647,2147483647,1,#ff0000", 639,
         479, kBackground},
        {"a height far below zero", "bar 0,1,-100,-1094795586,2000,-1094795586,1,#ff0000", 10, 20,
         kBackground},
        {"barclear", "bar 0,50,10,20,200,8,100,#ff0000:barclear", 10, 20, kBackground},
        {"filters lie below", "nega 1:bar 0,50,10,20,200,8,100,#ff0000", 10, 20, red},
    };
    for (const BarCase& c : cases) {
        GameRun run = runBody(c.body);
        Engine& engine = *run.engine;
        fillBackground(engine, kBackground);
        engine.overlays.negativeMode = 0;
        composeScene(engine);
        EXPECT_EQ(pixelAt(engine.screen.sceneBuffer, c.x, c.y), c.expected) << c.what;
    }
}

// Nothing is composed here: the commands mark the area as they run. A bar marks its whole width,
// not the filled part, so 1 of 2 still reaches 10 + 30 = 40. A moved bar marks one rectangle
// around both places, from 10,20 to 130,205.
TEST(Overlays, MarkTheirOldAndNewPlaces) {
    struct MarkCase {
        const char* what;
        std::string body;
        DirtyRect expected;
    };
    const MarkCase cases[] = {
        {"a new bar", "bar 3,1,10,20,30,5,2,#000000", {10, 20, 40, 25}},
        {"a moved bar",
         "bar 3,1,10,20,30,5,2,#000000:bar 3,1,100,200,30,5,2,#000000",
         {10, 20, 130, 205}},
        {"a number", "prnum 4,7,10,20,16,8,#ffffff", {10, 20, 58, 28}},
        {"clearing marks nothing", "barclear:prnumclear", {}},
    };
    for (const MarkCase& c : cases) {
        GameRun run = runBody(c.body);
        const DirtyRect& dirty = run.engine->screen.dirtyRect;
        EXPECT_EQ(dirty.left, c.expected.left) << c.what;
        EXPECT_EQ(dirty.top, c.expected.top) << c.what;
        EXPECT_EQ(dirty.right, c.expected.right) << c.what;
        EXPECT_EQ(dirty.bottom, c.expected.bottom) << c.what;
    }
}

// Unlike bar, prnum takes the height before the width. An unused slot is known by kNoOverlay in
// its x, which prnumclear restores; a number set afterwards is kept.
TEST(Overlays, NumbersKeepTheirArguments) {
    GameRun run = runBody("prnum 99,-7,10,20,16,8,#80FF01:prnumclear:prnum 4,7,1,2,3,4,#102030");
    const auto& numbers = run.engine->overlays.numbers;
    EXPECT_EQ(numbers[99].x, kNoOverlay);
    EXPECT_EQ(numbers[4].value, 7);
    EXPECT_EQ(numbers[4].x, 1);
    EXPECT_EQ(numbers[4].y, 2);
    EXPECT_EQ(numbers[4].height, 3);
    EXPECT_EQ(numbers[4].width, 4);
    EXPECT_EQ(numbers[4].colour, 0x102030);
}

// The script first moves each checked setting away from its off state, so the checks cannot pass
// on initial values.
TEST(Overlays, ResetTurnsEverythingOff) {
    GameRun run = runBody("nega 2:monocro #ffffff:bar 1,1,1,1,1,1,1,#ffffff");
    clearOverlays(*run.engine);
    const OverlayState& overlays = run.engine->overlays;
    EXPECT_EQ(overlays.negativeMode, 0);
    EXPECT_FALSE(overlays.monochromeOn);
    EXPECT_EQ(overlays.bars[1].x, kNoOverlay);
}

// "often" shows that a word merely starting like "off" is refused. A missing comma is reported
// before the colour is looked at, and a number outside 0 to 99 is a plain error, not a syntax
// error.
TEST(Overlays, ArgumentErrors) {
    const std::string start(kEmptyDefinitions);
    const char* monocro =
        "monocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。";
    expectFatalErrors({
        {"monocro with a word", start + "monocro sepia\n", "構文エラー", monocro},
        {"monocro with another o-word", start + "monocro often\n", "構文エラー", monocro},
        {"monocro without a colour", start + "monocro\n", "構文エラー", monocro},
        {"monocro with a bad colour", start + "monocro #12345g\n", "構文エラー",
         "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {"bar number 100", start + "bar 100,1,1,1,1,1,1,#ffffff\n", "エラー",
         "番号100は0から99までです。"},
        {"prnum number -1", start + "prnum -1,1,1,1,1,1,#ffffff\n", "エラー",
         "番号-1は0から99までです。"},
        {"bar without its colour", start + "bar 1,1,1,1,1,1,1\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"a blank between bar's comma and its '#'", start + "bar 1,1,1,1,1,1,1, #ffffff\n",
         "構文エラー",
         "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {"a blank between prnum's comma and its '#'", start + "prnum 1,1,1,1,1,1, #ffffff\n",
         "構文エラー",
         "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
    });
}

}  // namespace
}  // namespace velkan::test

namespace velkan::test {
namespace {

// "%3d" of 7 is two spaces and the digit: only the third character's place
// gets ink, in the number's colour over the scene.
TEST(NumberDisplays, DigitsAreDrawnRightAlignedInTheirColour) {
    // Height 24 and width 12 give three places, starting at columns 100, 112 and 124.
    GameRun run = runBody("prnum 0,7,100,100,24,12,#ff0000");
    Engine& engine = *run.engine;
    fillBackground(engine, {0, 0, 0});
    composeScene(engine);
    const Picture& scene = engine.screen.sceneBuffer;
    // Counts pixels with any red, however faint, in columns left up to but not including right,
    // over the number's 24 rows.
    auto inkIn = [&](int left, int right) {
        int ink = 0;
        for (int y = 100; y < 124; ++y) {
            for (int x = left; x < right; ++x) {
                Bgr pixel = pixelAt(scene, x, y);
                EXPECT_EQ(pixel[0], 0);  // red ink over black has no blue or green
                EXPECT_EQ(pixel[1], 0);
                ink += pixel[2] > 0;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkIn(100, 124), 0);
    // The exact count depends on the glyph's shape, so only a lower bound is asked for.
    EXPECT_GT(inkIn(124, 136), 10);
}

}  // namespace
}  // namespace velkan::test
