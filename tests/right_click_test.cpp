// The right click in a wait: the window erase view, the reduced view of
// `mode_tilu`, and the commands and waits that make a right click do nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "scene_games.h"

namespace velkan::test {
namespace {

constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kGreen{0, 255, 0};
constexpr Bgr kBlue{255, 0, 0};
constexpr Bgr kWhite{255, 255, 255};
constexpr int kShade = 0x99;  // the text window's colour multiplies the whole screen

Bgr shaded(Bgr colour) {
    return {uint8_t(T(colour[0], kShade)), uint8_t(T(colour[1], kShade)),
            uint8_t(T(colour[2], kShade))};
}

// Sprite 0 (red) at the left edge, sprite 10 (green) beside it and a blue
// bar beside that, all on white, under a text window with one glyph; a
// click wait; %1 tells whether it ended. Start-up takes its time, so the
// game begins with `click` and the input with a click well after start-up.
struct RightClickGame {
    std::string definitions;
    std::string wait = "あ@";
    std::string input;
    std::optional<uint64_t> maxMs = {};

    GameRun run() const {
        GameDir dir;
        dir.write("red.bmp", bmpOf(filled(4, 2, kRed)));
        dir.write("green.bmp", bmpOf(filled(4, 2, kGreen)));
        dir.write("0.txt", "*define\n" + definitions + "game\n*start\nclick\nbg white,1\n" +
                               "lsp 0,\":c;red.bmp\",0,0\nlsp 10,\":c;green.bmp\",10,0\n" +
                               "bar 0,1,20,0,4,2,1,#0000ff\nprint 1\n" + wait +
                               "\nmov %1,1\nend\n");
        HeadlessOptions options;
        std::istringstream in("wait 1000\nclick\n" + input);
        options.input = parseInputScript(in);
        options.idleMs = 5000;
        options.maxMs = maxMs;
        GameRun run = runGame(dir, std::move(options));
        EXPECT_EQ(run.status, 0) << run.messages;
        return run;
    }
};

constexpr uint64_t kDuringTheView = 3000;  // the right click comes at about 1,100 ms

TEST(RightClick, HidesTheTextWindowUntilTheNextClick) {
    GameRun view = RightClickGame{"", "あ@", "wait 100\nrclick\n", kDuringTheView}.run();
    EXPECT_EQ(windowPixel(view, 0, 0), kRed);
    EXPECT_EQ(windowPixel(view, 10, 0), kGreen);
    EXPECT_EQ(windowPixel(view, 20, 0), kBlue);
    EXPECT_EQ(windowPixel(view, 30, 0), kWhite);

    // The click that ends the view does not also end the wait beneath it.
    GameRun after = RightClickGame{"", "あ@", "wait 100\nrclick\nwait 100\nclick\n"}.run();
    EXPECT_EQ(windowPixel(after, 0, 0), shaded(kRed));
    EXPECT_EQ(windowPixel(after, 30, 0), shaded(kWhite));
    EXPECT_EQ(after.engine->vars.numeric[1], 0);

    GameRun ended =
        RightClickGame{"", "あ@", "wait 100\nrclick\nwait 100\nclick\nwait 100\nclick\n"}.run();
    EXPECT_EQ(ended.engine->vars.numeric[1], 1);
}

TEST(RightClick, ModeTiluLeavesTheTopSpritesAndOverlaysOutOfTheView) {
    GameRun view = RightClickGame{"mode_tilu\n", "あ@", "wait 100\nrclick\n", kDuringTheView}.run();
    EXPECT_EQ(windowPixel(view, 0, 0), kWhite);   // sprite 0
    EXPECT_EQ(windowPixel(view, 10, 0), kGreen);  // sprite 10 stays
    EXPECT_EQ(windowPixel(view, 20, 0), kWhite);  // the bar

    GameRun after =
        RightClickGame{"mode_tilu\n", "あ@", "wait 100\nrclick\nwait 100\nclick\n"}.run();
    EXPECT_EQ(windowPixel(after, 0, 0), shaded(kRed));
    EXPECT_EQ(windowPixel(after, 20, 0), shaded(kBlue));
}

// A right click, then a left click: when the right click does nothing the
// left one ends the wait.
TEST(RightClick, DoesNothingWhereTheScriptSaysSo) {
    struct Case {
        const char* what;
        std::string definitions;
        std::string wait;
        int ended;
    };
    const Case cases[] = {
        {"a click wait", "", "あ@", 0},     {"roff", "roff\n", "あ@", 1},
        {"rmode 0", "", "rmode 0\nあ@", 1}, {"rmode 1 again", "", "rmode 0\nrmode 1\nあ@", 0},
        {"click", "", "あ\nclick", 1},      {"clickpos", "", "あ\nclickpos %2,%3", 1},
    };
    for (const Case& c : cases) {
        GameRun run =
            RightClickGame{c.definitions, c.wait, "wait 100\nrclick\nwait 100\nclick\n"}.run();
        EXPECT_EQ(run.engine->vars.numeric[1], c.ended) << c.what;
    }
}

TEST(RightClick, ClickGivesTheRightClickBackAfterwards) {
    // The first pair ends `click`; the second right click opens the view,
    // whose click leaves the click wait waiting.
    GameRun run = RightClickGame{"", "あ\nclick\nい@",
                                 "wait 100\nrclick\nwait 100\nclick\n"
                                 "wait 100\nrclick\nwait 100\nclick\n"}
                      .run();
    EXPECT_EQ(run.engine->vars.numeric[1], 0);
}

}  // namespace
}  // namespace velkan::test
