// Story choices and the script-drawn ones: the list on the screen, what the
// pointer highlights, what clicks and keys take, and where the script goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interaction_games.h"
#include "waits/choice_wait.h"

namespace velkan::test {
namespace {

// Two choices from the first cell: "はい" on the row from y 16, "いいえ" on
// the row from y 44; both are hit from x 9 to x 86 (three cells).
constexpr const char* kYesNo =
    "select \"はい\",*yes,\"いいえ\",*no\n*yes\nmov %1,1\nend\n*no\nmov %1,2\nend\n";

TEST(Select, TakesWhatThePointerHighlights) {
    struct Case {
        const char* what;
        std::string input;
        int chosen;  // 0: still waiting
    };
    const Case cases[] = {
        {"a click on the first", "click 40 30\n", 1},
        {"a click on the second", "click 40 50\n", 2},
        {"the right edge of the widest", "click 86 50\n", 2},
        {"beside the right edge", "click 87 50\n", 0},
        {"the left edge is outside", "click 8 30\n", 0},
        {"below the last", "click 40 72\n", 0},
        {"a click beside, then one on a choice", "click 300 30\nclick 40 30\n", 1},
        {"space on the highlighted one", "move 40 50\nkey space\n", 2},
        {"enter on the highlighted one", "move 40 30\nkey enter\n", 1},
        {"space with nothing highlighted", "key space\n", 0},
        {"moved off again before space", "move 40 30\nmove 300 300\nkey space\n", 0},
        // After the window erase view the pointer has to show its choice anew.
        {"space after a right click", "move 40 30\nrclick 40 30\nclick 40 30\nkey space\n", 0},
        {"moved after a right click",
         "move 40 30\nrclick 40 30\nclick 40 30\nmove 41 31\nkey space\n", 1},
    };
    for (const Case& c : cases) {
        GameRun run = interact("", kYesNo, c.input);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[1], c.chosen) << c.what;
    }
}

TEST(Select, HighlightsTheTextUnderThePointerAtOnce) {
    // The pointer rests on the second text before the choice appears.
    InteractionGame game;
    game.definitions = "selectcolor #ff0000,#0000ff\n";
    game.body = "wait 1000\n" + std::string(kYesNo);
    game.input = "move 40 50\n";
    game.idleMs = 2000;
    GameRun run = game.run();
    const Rect first{9, 16, 60, 42};
    const Rect second{9, 44, 86, 70};
    int firstRed = 0, firstBlue = 0, secondRed = 0, secondBlue = 0;
    for (int y = first.top; y < second.bottom; ++y) {
        for (int x = first.left; x < second.right; ++x) {
            Bgr pixel = windowPixel(run, x, y);
            bool inFirst = y < first.bottom;
            (inFirst ? firstRed : secondRed) += pixel[2] == 255;
            (inFirst ? firstBlue : secondBlue) += pixel[0] == 255;
        }
    }
    EXPECT_EQ(firstRed, 0);
    EXPECT_GT(firstBlue, 20);  // the normal colour
    EXPECT_GT(secondRed, 20);  // the highlight
    EXPECT_EQ(secondBlue, 0);
}

TEST(Select, DefaultColoursAndTheWindowBehind) {
    GameRun run = interact("", std::string("bg #ffffff,1\n") + kYesNo, "move 40 30\n");
    // The text window shades the white scene; its texts are white and grey.
    EXPECT_EQ(windowPixel(run, 600, 400), (Bgr{0x99, 0x99, 0x99}));
    EXPECT_EQ(brightestIn(run, Rect{9, 16, 60, 42}), 0xFF);
    EXPECT_EQ(brightestIn(run, Rect{9, 44, 86, 70}), 0xAA);
}

TEST(Select, SoundsForShowingPointingAndTaking) {
    InteractionGame game;
    game.definitions = "selectvoice \"show.wav\",\"over.wav\",\"take.wav\"\n";
    game.body = kYesNo;
    game.input = "move 40 30\nmove 41 31\nmove 40 50\nmove 300 300\nmove 40 50\nclick 40 50\n";
    for (const char* name : {"show.wav", "over.wav", "take.wav"}) game.files[name] = toneWave(10);
    GameRun run = game.run();
    EXPECT_EQ(run.engine->vars.numeric[1], 2);
    EXPECT_THAT(wavesPlayed(run.soundLog),
                ::testing::ElementsAre("show.wav", "over.wav", "over.wav", "over.wav", "take.wav"));
}

// A click while either mode is on only ends the mode: a choice that left
// them on would still be waiting.
TEST(Select, EndsSkipAndAutomaticMode) {
    StartedGame game("click 20 30\n");
    Engine& engine = game.engine();
    engine.input.skipMode = engine.input.autoMode = true;
    EXPECT_NO_THROW(runCommand(engine, "selnum", "%1,\"い\",\"ろ\""));
    EXPECT_FALSE(engine.input.skipMode);
    EXPECT_FALSE(engine.input.autoMode);
    EXPECT_EQ(engine.vars.numeric[1], 0);
}

TEST(Select, EmptyTextsLeaveTheirChoiceOut) {
    // $1 is empty: "B" is the first text shown and index 0.
    std::string body =
        "select $1,*a,\"Ｂ\",*b,\n  \"Ｃ\",*c\n*a\nmov %1,1\nend\n*b\nmov %1,2\nend\n*c\nmov "
        "%1,3\nend\n";
    EXPECT_EQ(firstVariable(interact("", body, "click 20 30\n")), 2);
    EXPECT_EQ(firstVariable(interact("", body, "click 20 50\n")), 3);
}

TEST(Select, ListFollowsTheTextAndWrapsLongTexts) {
    // A line of text first: the list starts on the next row. The first
    // choice wraps after 23 cells onto a second row, which is its as well.
    std::string longText;
    for (int i = 0; i < 23; ++i) longText += "あ";
    std::string body = "前置き\nselect \"" + longText +
                       "い\",*a,\"う\",*b\n*a\nmov %1,1\nend\n*b\nmov " + "%1,2\nend\n";
    EXPECT_EQ(firstVariable(interact("", body, "click 20 80\n")), 1);
    EXPECT_EQ(firstVariable(interact("", body, "click 20 100\n")), 2);
    EXPECT_EQ(firstVariable(interact("", body, "click 20 30\n")), 0);
}

TEST(Select, ClearsThePageAfterTheChoice) {
    GameRun run = interact("", "あ\nselect \"い\",*a\n*a\nend\n", "click 20 50\n");
    EXPECT_EQ(run.engine->text.row, 0);
    EXPECT_TRUE(run.engine->text.textLayerExtent.empty());
}

TEST(Selgosub, CallsTheChosenLabel) {
    std::string body =
        "selgosub \"い\",*a,\"ろ\",*b\nmov %3,7\nend\n*a\nmov %1,1\nreturn\n*b\nmov %1,2\nreturn\n";
    GameRun run = interact("", body, "click 20 50\n");
    EXPECT_EQ(run.engine->vars.numeric[1], 2);
    EXPECT_EQ(run.engine->vars.numeric[3], 7);
}

TEST(Selnum, StoresTheIndexOfTheTextsShown) {
    std::string body = "selnum %1,\"い\",$2,\"ろ\"\nmov %3,1\nend\n";
    GameRun run = interact("", body, "click 20 50\n");
    EXPECT_EQ(run.engine->vars.numeric[1], 1);
    EXPECT_EQ(run.engine->vars.numeric[3], 1);
}

// "customsel" draws the choices with cselbtn and takes one with selectbtnwait.
constexpr const char* kCustomChoice =
    "csel \"はい\",*yes,\"いいえ\",*no\n"
    "*customsel\ngetcselnum %2\ncselbtn 0,10,100,100\ncselbtn 1,11,100,140\n"
    "selectbtnwait %3\nif %3=10 cselgoto 0\nif %3=11 cselgoto 1\nend\n"
    "*yes\nmov %1,1\nend\n*no\nmov %1,2\nend\n";

TEST(Csel, TheScriptDrawsAndTakesItsChoices) {
    struct Case {
        const char* what;
        std::string input;
        int button;
        int chosen;
    };
    // "はい" is 4 bytes: 52 pixels wide; pitchY 28 high.
    const Case cases[] = {
        {"the first", "click 151 127\n", 10, 1},
        {"beside its right edge", "click 152 110\n", 0, 0},
        {"below it", "click 110 128\n", 0, 0},
        {"the second, 78 wide", "click 177 150\n", 11, 2},
        {"a right click", "rclick 110 110\n", -1, 0},
    };
    for (const Case& c : cases) {
        GameRun run = interact("", kCustomChoice, c.input);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[2], 2) << c.what;
        EXPECT_EQ(run.engine->vars.numeric[3], c.button) << c.what;
        EXPECT_EQ(run.engine->vars.numeric[1], c.chosen) << c.what;
        EXPECT_FALSE(run.engine->persist.saveEnabled) << c.what;
    }
}

TEST(Csel, ChoiceTextButtonsAreHighlightedInTheChoiceColours) {
    GameRun run = interact("selectcolor #ff0000,#0000ff\n", kCustomChoice, "move 110 110\n");
    int red = 0, blue = 0;
    for (int y = 100; y < 168; ++y) {
        for (int x = 100; x < 180; ++x) {
            Bgr pixel = windowPixel(run, x, y);
            (y < 128 ? red : blue) += y < 128 ? pixel[2] == 255 : pixel[0] == 255;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

// The system menu's list: centred on the shaded screen, 6 bytes at 26 pixels
// make it 78 wide from x 281; two rows of 28 from y 212.
TEST(MenuChoice, CentredOnTheShadedScreenAndCancelledByARightClick) {
    struct Case {
        const char* input;
        int chosen;
    };
    for (const Case& c :
         {Case{"click 281 212\n", 0}, Case{"click 358 267\n", 1},
          Case{"click 359 250\nclick 300 250\n", 1}, Case{"click 300 211\nrclick 300 211\n", -1}}) {
        StartedGame game(c.input);
        Engine& engine = game.engine();
        runCommand(engine, "bg", "#ffffff,1");
        engine.menu.menuMode = true;
        ChoiceTexts texts;
        texts[0] = "はい";
        texts[1] = "いいえ";
        EXPECT_EQ(choiceWait(engine, 2, 5, 5, texts), c.chosen) << c.input;
        EXPECT_EQ(windowPixel(engine, 10, 10), (Bgr{0x99, 0x99, 0x99})) << c.input;
    }
}

TEST(Choices, MalformedArgumentsAndTablesOverrun) {
    std::string fifty;
    for (int i = 0; i < 51; ++i) fifty += (i ? ",\"あ\",*a" : "\"あ\",*a");
    expectFatalErrors({
        {"selnum without a variable", std::string(kEmptyDefinitions) + "selnum 1,\"a\"\n",
         "構文エラー", "selnumの第一引数は数値変数です。"},
        {"getcselnum without a variable", std::string(kEmptyDefinitions) + "getcselnum $1\n",
         "構文エラー", "getcselnumの第一引数は数字変数です。"},
        {"selectcolor without #", "*define\nselectcolor #ffffff,ffffff\ngame\n", "エラー",
         "selectcolorのパラメータが違います。"},
        {"menuselectcolor without #", "*define\nmenuselectcolor #ffffff,#ffffff,5\ngame\n",
         "エラー", "menuselectcolorのパラメータが違います。"},
        {"a blank between selectcolor's comma and its '#'",
         "*define\nselectcolor #ffffff, #aaaaaa\ngame\n", "エラー",
         "selectcolorのパラメータが違います。"},
        {"a blank between menuselectcolor's comma and its '#'",
         "*define\nmenuselectcolor #ffffff,#aaaaaa, #555555\ngame\n", "エラー",
         "menuselectcolorのパラメータが違います。"},
        {"cselgoto past the table", std::string(kEmptyDefinitions) + "cselgoto 50\n", "エラー",
         "選択肢番号50は範囲外です。（0～49）"},
        {"cselbtn before the table", std::string(kEmptyDefinitions) + "cselbtn -1,1,0,0\n",
         "エラー", "選択肢番号-1は範囲外です。（0～49）"},
        {"a choice-text btn past the table",
         std::string(kEmptyDefinitions) + "btn 1,0,0,9,9,-51,0\n", "エラー",
         "選択肢番号50は範囲外です。（0～49）"},
        {"51 texts", std::string(kEmptyDefinitions) + "select " + fifty + "\n*a\nend\n", "エラー",
         "選択肢は50個までです。"},
    });
}

TEST(Selgosub, OverflowsTheStackAfterTheChoice) {
    // 1,000 calls deep, the choice's call has no room.
    GameRun run =
        interact("", "*l\ninc %0\nif %0<=1000 gosub *l\nselgosub \"あ\",*l\n", "click 20 30\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages, ::testing::StartsWith(
                                  utf8("スタックエラー\ngosub文のせいでスタックが溢れました。")));
}

}  // namespace
}  // namespace velkan::test
