// spwait: waiting for one cycle of a sprite's cell animation, on the
// virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Channels run blue, green, red, so 255 in the last place is red.
constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kGreen{0, 255, 0};
constexpr Bgr kBlue{255, 0, 0};
constexpr Bgr kBlack{0, 0, 0};

// The time counts as right when atLeast <= time < below; the 20 ms or less between them leaves
// room for the steps of the clock.
struct SpwaitCase {
    const char* what;
    std::string sprite;  // the lsp or lsph line of sprite 10
    int32_t atLeast;
    int32_t below;
    int32_t cellAfter;
};

// Three cells of 100 ms: the time from resettimer to gettimer and the cell
// the sprite stands on afterwards.
TEST(Spwait, WaitsForOneCycleOfTheCells) {
    // The times follow the cell changes. Repeating goes 0, 1, 2, 0, three changes or 300 ms; once
    // stops on reaching cell 2 after two, 200 ms, without waiting out the last cell; back and
    // forth goes 0, 1, 2, 1, 0, four or 400 ms.
    const SpwaitCase cases[] = {
        {"repeating: back on the first cell", "lsp 10,\":a/3,100,0;cells.bmp\",0,0", 300, 320, 0},
        {"once: on the last cell", "lsp 10,\":a/3,100,1;cells.bmp\",0,0", 200, 220, 2},
        {"back and forth: there and back", "lsp 10,\":a/3,100,2;cells.bmp\",0,0", 400, 420, 0},
        {"one cell: at once", "lsp 10,\"red.bmp\",0,0", 0, 5, 0},
        {"hidden: at once", "lsph 10,\":a/3,100,0;cells.bmp\",0,0", 0, 5, 0},
        {"never advancing: at once", "lsp 10,\":a/3,16777215,0;cells.bmp\",0,0", 0, 5, 0},
        {"undefined: at once", "", 0, 5, 0},
    };
    for (const auto& c : cases) {
        GameDir dir;
        dir.write("red.bmp", asString(bmpFileOf(pictureOf({{kRed}}))));
        // Each cell is two pixels wide: its colour, then its mask, where black means opaque.
        dir.write("cells.bmp",
                  asString(bmpFileOf(pictureOf({{kRed, kBlack, kGreen, kBlack, kBlue, kBlack}}))));
        // An empty sprite line leaves sprite 10 undefined when spwait runs.
        dir.write("0.txt", std::string(kEmptyDefinitions) + c.sprite +
                               "\nresettimer\nspwait 10\ngettimer %1\nend\n");
        GameRun run = runGame(dir);
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_GE(run.engine->vars.numeric[1], c.atLeast) << c.what;
        EXPECT_LT(run.engine->vars.numeric[1], c.below) << c.what;
        EXPECT_EQ(run.engine->sprites.spriteTable[10].picture.cell, c.cellAfter) << c.what;
    }
}

// 256 is the first number past a table that ends at 255.
TEST(Spwait, ASpriteNumberOutsideTheTableIsAnError) {
    expectFatalErrors({
        {"past the table", std::string(kEmptyDefinitions) + "spwait 256\n", "エラー",
         "スプライト番号256は範囲外です。"},
        {"negative", std::string(kEmptyDefinitions) + "spwait -1\n", "エラー",
         "スプライト番号-1は範囲外です。"},
    });
}

}  // namespace
}  // namespace velkan::test
