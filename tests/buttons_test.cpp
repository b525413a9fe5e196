// The button table and its waits: picture, sprite and choice-text buttons,
// the mask, the time limit, the right click, and the text links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interaction_games.h"

namespace velkan::test {
namespace {

constexpr Bgr kYellow{0, 255, 255};
constexpr Bgr kMagenta{255, 0, 255};
constexpr Bgr kGrey{64, 64, 64};

// The button picture: a yellow look at (0, 0) and a magenta one at (100, 0).
std::string buttonPicture() {
    Picture picture = filled(200, 40, kYellow);
    for (int y = 0; y < 40; ++y) {
        for (int x = 100; x < 200; ++x) setPixel(picture, x, y, kMagenta);
    }
    return bmpOf(picture);
}

// A grey scene with two picture buttons, 1 at (50, 100) and 2 at (200, 100),
// each 100 x 40, and `more` before the wait; %1 the result, %2 the time.
GameRun buttonScreen(const std::string& more, const std::string& wait, const std::string& input,
                     const std::string& definitions = "", uint64_t idleMs = 1000) {
    InteractionGame game;
    game.idleMs = idleMs;
    game.definitions = definitions;
    game.body =
        "bg #404040,1\nbtndef \"btn.bmp\"\nbtn 1,50,100,100,40,0,0\n"
        "btn 2,200,100,100,40,100,0\n" +
        more + wait + " %1\ngetbtntimer %2\nend\n";
    game.input = input;
    game.files = {{"btn.bmp", buttonPicture()}};
    return game.run();
}

TEST(ButtonWait, ReturnsTheButtonUnderThePointer) {
    struct Case {
        const char* what;
        std::string more;
        std::string input;
        int result;
    };
    const Case cases[] = {
        {"the bottom right pixel", "", "click 149 139\n", 1},
        {"just right of it", "", "click 150 100\n", 0},
        {"the second", "", "click 200 100\n", 2},
        {"space on the highlighted one", "", "move 210 110\nkey space\n", 2},
        {"the later of overlapping buttons", "btn 3,140,100,20,20,0,0\n", "click 145 110\n", 3},
        {"masked numbers are not hit", "maskbtn 2\n", "click 210 110\n", 0},
        {"above the mask", "maskbtn 1\n", "click 210 110\n", 2},
        {"the mask leaves the others", "maskbtn 1\n", "click 60 110\n", 0},
        {"btncancel drops the last", "btncancel 1\n", "click 210 110\n", 0},
        {"btncancel keeps the first", "btncancel 1\n", "click 60 110\n", 1},
        {"btncancel of more than there are", "btncancel 9\n", "click 60 110\n", 0},
        {"btndef clear empties the table", "btndef clear\n", "click 60 110\n", 0},
        {"a right click", "", "rclick 60 110\n", -1},
    };
    for (const Case& c : cases) {
        GameRun run = buttonScreen(c.more, "btnwait", c.input);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(firstVariable(run), c.result) << c.what;
    }
}

TEST(ButtonWait, HighlightsPictureButtonsFromTheButtonPicture) {
    GameRun second = buttonScreen("", "btnwait", "move 210 110\n");
    EXPECT_EQ(windowPixel(second, 200, 100), kMagenta);
    EXPECT_EQ(windowPixel(second, 299, 139), kMagenta);
    EXPECT_EQ(windowPixel(second, 60, 110), kGrey);
    // Moving on puts the scene back under the first.
    GameRun back = buttonScreen("", "btnwait", "move 210 110\nmove 60 110\n");
    EXPECT_EQ(windowPixel(back, 210, 110), kGrey);
    EXPECT_EQ(windowPixel(back, 60, 110), kYellow);
    // The highlight stays after a click; a right click repaints it away,
    // unless btnnowindowerase keeps the screen.
    EXPECT_EQ(windowPixel(buttonScreen("", "btnwait2", "click 60 110\n"), 60, 110), kYellow);
    EXPECT_EQ(windowPixel(buttonScreen("", "btnwait2", "move 60 110\nrclick 60 110\n"), 60, 110),
              kGrey);
    EXPECT_EQ(windowPixel(buttonScreen("", "btnwait2", "move 60 110\nrclick 60 110\n",
                                       "btnnowindowerase\n"),
                          60, 110),
              kYellow);
}

TEST(ButtonWait, TimeLimitEndsTheTableWaits) {
    for (const char* limit : {"btntime 3000\n", "btntimer 3000\n"}) {
        for (const char* wait : {"btnwait", "btnwait2", "textbtnwait", "selectbtnwait"}) {
            GameRun run = buttonScreen(limit, wait, "", "", 4000);
            EXPECT_EQ(firstVariable(run), -2) << limit << wait;
            EXPECT_EQ(run.engine->vars.numeric[2], 3000) << limit << wait;
        }
    }
    // A click before the limit; the time it took is kept.
    // The click comes 1,500 ms into the run, the wait began after the start.
    GameRun run = buttonScreen("btntime 3000\n", "btnwait", "wait 500\nclick 60 110\n");
    EXPECT_EQ(firstVariable(run), 1);
    EXPECT_GT(run.engine->vars.numeric[2], 1500 - int(kGameStartMs) - 20);
    EXPECT_LE(run.engine->vars.numeric[2], 1500 - int(kGameStartMs));
    // btndef takes the limit away again.
    GameRun cleared = buttonScreen("btntime 100\nbtndef \"btn.bmp\"\nbtn 1,50,100,100,40,0,0\n",
                                   "btnwait", "wait 500\nclick 60 110\n");
    EXPECT_EQ(firstVariable(cleared), 1);
}

TEST(ButtonWait, BtnwaitEmptiesTheTableOnlyAfterAButton) {
    const std::string waits = "btnwait %3\nbtnwait %4\nbtnwait";
    GameRun run =
        buttonScreen("", waits, "click 300 300\nwait 100\nclick 60 110\nwait 100\nclick 60 110\n");
    EXPECT_EQ(run.engine->vars.numeric[3], 0);
    EXPECT_EQ(run.engine->vars.numeric[4], 1);
    EXPECT_EQ(firstVariable(run), 0);  // no buttons left
    EXPECT_FALSE(run.engine->buttons.buttonPicture.hasImage());
    EXPECT_EQ(run.engine->buttons.buttonPictureName, "btn.bmp");
    // btnwait2 keeps them.
    GameRun kept =
        buttonScreen("", "btnwait2 %4\nbtnwait2", "click 60 110\nwait 100\nclick 210 110\n");
    EXPECT_EQ(kept.engine->vars.numeric[4], 1);
    EXPECT_EQ(firstVariable(kept), 2);
    EXPECT_TRUE(kept.engine->buttons.buttonPicture.hasImage());
}

TEST(ButtonWait, TheWaitsThatHideTheTextWindow) {
    // Text on the page: btnwait takes the window off the screen, the text
    // waits leave it.
    for (const auto& [wait, shown] :
         {std::pair{"btnwait", false}, std::pair{"btnwait2", false}, std::pair{"textbtnwait", true},
          std::pair{"selectbtnwait", true}}) {
        GameRun run = buttonScreen("あ\n", wait, "click 300 300\n");
        EXPECT_EQ(run.engine->text.textShown, shown) << wait;
    }
    GameRun kept = buttonScreen("あ\n", "btnwait", "click 300 300\n", "btnnowindowerase\n");
    EXPECT_TRUE(kept.engine->text.textShown);
}

TEST(SpriteButton, ShowsItsSecondCellWhenHighlighted) {
    // Three cells of 100 x 30 side by side: dark, bright, and a third.
    Picture cells = filled(300, 30, Bgr{0, 100, 0});
    for (int y = 0; y < 30; ++y) {
        for (int x = 100; x < 200; ++x) setPixel(cells, x, y, Bgr{0, 255, 0});
    }
    InteractionGame game;
    game.body = "lsp 5,\":c/3,0,3;sp.bmp\",300,300\nprint 1\nspbtn 5,7\nbtnwait %1\nend\n";
    game.files = {{"sp.bmp", bmpOf(cells)}};
    struct Case {
        const char* what;
        std::string input;
        int result;
        Bgr shown;
    };
    const Case cases[] = {
        {"resting", "", 0, Bgr{0, 100, 0}},
        {"pointed at", "move 399 329\n", 0, Bgr{0, 255, 0}},
        {"clicked at its last pixel", "click 399 329\n", 7, Bgr{0, 255, 0}},
        {"one past its cell width", "click 400 310\n", 0, Bgr{0, 100, 0}},
    };
    for (const Case& c : cases) {
        game.input = c.input;
        GameRun run = game.run();
        EXPECT_EQ(firstVariable(run), c.result) << c.what;
        EXPECT_EQ(windowPixel(run, 310, 310), c.shown) << c.what;
    }
}

TEST(TextButtonWait, EndsWithAutomaticModes) {
    // autoclick ends the text waits with 0; btnwait does not look at it.
    const char* autoclick = "autoclick 200\n";
    EXPECT_EQ(firstVariable(buttonScreen(autoclick, "textbtnwait", "")), 0);
    EXPECT_EQ(buttonScreen(autoclick, "textbtnwait", "").engine->vars.numeric[2], 0);
    GameRun clicked = buttonScreen(autoclick, "btnwait", "wait 500\nclick 60 110\n");
    EXPECT_EQ(firstVariable(clicked), 1);
}

// Skip mode and automatic mode are on as each wait starts; a wait they do
// not end would be left waiting for the click that only ends them.
TEST(ButtonWait, SkipModeEndsOnlyTheTextWait) {
    struct Case {
        const char* wait;
        const char* input;  // a click beside the buttons, or none
        bool skipModeAfter;
    };
    const Case cases[] = {
        {"textbtnwait", "", true},
        {"btnwait", "click 300 300\n", false},
        {"btnwait2", "click 300 300\n", false},
        {"selectbtnwait", "click 300 300\n", false},
        {"tbtnwait", "click 300 300\n", false},
    };
    for (const Case& c : cases) {
        StartedGame game(c.input);
        Engine& engine = game.engine();
        engine.vars.numeric[1] = 99;
        engine.input.skipMode = true;
        EXPECT_NO_THROW(runCommand(engine, c.wait, "%1")) << c.wait;
        EXPECT_EQ(engine.vars.numeric[1], 0) << c.wait;
        EXPECT_EQ(engine.input.skipMode, c.skipModeAfter) << c.wait;
    }
}

TEST(Tbtnwait, WaitsOnTheTextLinks) {
    // "<5リンク>": the link runs from x 8 to 86 on the first row.
    const std::string body = "<5リンク>です\ntbtnwait %1\nend\n";
    struct Case {
        const char* what;
        std::string input;
        int result;
    };
    const Case cases[] = {
        {"on the link", "click 20 30\n", 5},
        {"its last pixel", "click 85 43\n", 5},
        {"past its end", "click 86 30\n", 0},
        {"a right click", "rclick 20 30\n", -1},
    };
    for (const Case& c : cases) {
        GameRun run = interact("", body, c.input);
        EXPECT_EQ(firstVariable(run), c.result) << c.what;
        EXPECT_EQ(run.engine->text.textLinkCount, 0) << c.what;
        EXPECT_FALSE(run.engine->buttons.buttonPicture.hasImage()) << c.what;
    }
    // Pointed at, the link is underlined in the link colour.
    GameRun pointed = interact("linkcolor 0,0,255\n", body, "move 20 30\n");
    EXPECT_EQ(windowPixel(pointed, 8, 42), (Bgr{255, 0, 0}));
    EXPECT_EQ(windowPixel(pointed, 84, 42), (Bgr{255, 0, 0}));
    EXPECT_NE(windowPixel(pointed, 85, 42), (Bgr{255, 0, 0}));
    GameRun away = interact("linkcolor 0,0,255\n", body, "move 20 30\nmove 300 300\n");
    EXPECT_NE(windowPixel(away, 8, 42), (Bgr{255, 0, 0}));
}

TEST(Blt, DrawsFromTheButtonPicture) {
    InteractionGame game;
    game.body = "mov %1,99\nbg #404040,1\nbtndef \"btn.bmp\"\nblt 0,0,10,10,100,0\nclick\n";
    game.files = {{"btn.bmp", buttonPicture()}};
    GameRun run = game.run();
    EXPECT_EQ(windowPixel(run, 5, 5), kMagenta);
    // An empty name forgets the picture; clear leaves it.
    game.body = "bg #404040,1\nbtndef \"btn.bmp\"\nbtndef \"\"\nblt 0,0,10,10,100,0\nclick\n";
    EXPECT_EQ(windowPixel(game.run(), 5, 5), kGrey);
    game.body = "bg #404040,1\nbtndef \"btn.bmp\"\nbtndef clear\nblt 0,0,10,10,100,0\nclick\n";
    EXPECT_EQ(windowPixel(game.run(), 5, 5), kMagenta);
    // After tbtnwait there is nothing to draw from.
    game.body =
        "mov %1,99\nbg #404040,1\nbtndef \"btn.bmp\"\ntbtnwait %1\nblt 0,0,10,10,100,0\nclick\n";
    game.input = "click 300 300\n";
    EXPECT_EQ(windowPixel(game.run(), 5, 5), kGrey);
}

TEST(Buttons, MalformedArgumentsAndTablesOverrun) {
    std::string tooMany;
    for (int i = 0; i < 257; ++i) tooMany += "btn 1,0,0,1,1,0,0\n";
    const std::string start(kEmptyDefinitions);
    expectFatalErrors({
        {"btnwait", start + "btnwait 1\n", "構文エラー", "btnwaitの第一引数は数字変数です。"},
        {"btnwait2", start + "btnwait2 $1\n", "構文エラー", "btnwaitの第一引数は数字変数です。"},
        {"textbtnwait", start + "textbtnwait 1\n", "構文エラー",
         "textbtnwaitの第一引数は数字変数です。"},
        {"selectbtnwait", start + "selectbtnwait 1\n", "構文エラー",
         "textbtnwaitの第一引数は数字変数です。"},
        {"tbtnwait", start + "tbtnwait 1\n", "構文エラー", "tbtnwaitの第一引数は数字変数です。"},
        {"getbtntimer", start + "getbtntimer 1\n", "構文エラー",
         "getbtntimerの第一引数は数字変数です。"},
        {"spbtn of no sprite", start + "spbtn 256,1\n", "エラー",
         "スプライト番号256は範囲外です。"},
        {"a sprite btn past the sprites", start + "btn 1,0,0,9,9,0,-300\n", "エラー",
         "スプライト番号299は範囲外です。"},
        {"257 buttons", start + tooMany, "エラー", "ボタンは256個までです。"},
    });
}

}  // namespace
}  // namespace velkan::test
