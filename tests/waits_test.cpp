// Click, page and timed waits, the script timer and the traps, driven by
// scripted input on the virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/labels.h"
#include "engine/program_exit.h"
#include "graphics/scene/screen.h"
#include "program/execution_loop.h"
#include "test_support.h"
#include "text/text_output.h"
#include "text/text_window.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAreArray;

// Start-up takes its time, and a click given before a wait does not end
// it: the game starts with `click`, the input with a click well after
// start-up, and the rest of the input is timed from there.
const std::string kStartClick = "wait 1000\nclick\n";
const std::string kGameStart = "*define\ngame\n*start\nclick\n";

constexpr const char* kSounds = "*define\nclickvoice \"c.wav\",\"p.wav\"\n";

// A game with the two click sounds beside its script.
GameRun runWithSounds(const std::string& script, HeadlessOptions options) {
    GameDir dir;
    dir.write("0.txt", script);
    dir.write("c.wav", toneWave(10));
    dir.write("p.wav", toneWave(10));
    return runGame(dir, std::move(options));
}

HeadlessOptions withInput(const std::string& input, bool autoclick = false) {
    HeadlessOptions options;
    std::istringstream in(autoclick ? input : kStartClick + input);
    options.input = parseInputScript(in);
    options.autoclick = autoclick;
    options.idleMs = 5000;
    return options;
}

// Only the menu switches skip mode on, and scripted input cannot reach it
// yet: the game runs from its start with the flag already set.
GameRun runSkipping(const std::string& script) {
    GameRun run;
    run.host = std::make_unique<HeadlessHost>(HeadlessOptions{});
    run.engine = std::make_unique<Engine>(*run.host);
    Engine& e = *run.engine;
    e.script.text = script;
    e.script.scriptLength = int32_t(script.size());
    buildLabelIndex(e);
    executeScript(e, true);
    e.input.skipMode = true;
    try {
        executeScript(e, false);
    } catch (const ProgramEnd&) {
    } catch (const FatalScriptError& error) {
        run.status = 1;
        run.messages = utf8(error.text);
    }
    return run;
}

struct SoundCase {
    const char* what;
    std::string definitions;  // after clickvoice, before game
    std::string body;
    std::vector<std::string> sounds;  // one per wait: its kind's sound
};

// Every wait is answered by a click; the sound played at its end tells
// which kind of wait it was.
TEST(ClickWaits, WrittenAndInsertedWaitsOfEachKind) {
    const SoundCase cases[] = {
        {"'@' and '\\'", "", "あ@い\\\n", {"c.wav", "p.wav"}},
        {"click plays the click sound", "", "click\n", {"c.wav"}},
        {"clickstr inserts a click wait", "clickstr \"。\",1\n", "です。です\n", {"c.wav"}},
        {"clickstr on the last lines inserts a page wait",
         "clickstr \"。\",1\n",
         "locate 0,15\nです。\n",
         {"p.wav"}},
        {"a run of clickstr characters waits once", "clickstr \"。\",1\n", "です。。\n", {"c.wav"}},
        {"an underscore suppresses it", "clickstr \"。\",1\n", "です_。\n", {}},
        {"a written wait right after suppresses it", "clickstr \"。\",1\n", "です。@\n", {"c.wav"}},
        {"a page wait right after gives only itself",
         "clickstr \"。\",1\n",
         "です。\\\n",
         {"p.wav"}},
    };
    for (const auto& c : cases) {
        std::string script =
            std::string(kSounds) + c.definitions + "game\n*start\n" + c.body + "end\n";
        GameRun run = runWithSounds(script, withInput("", true));
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_THAT(wavesPlayed(run.soundLog), ElementsAreArray(c.sounds)) << c.what;
    }
}

TEST(ClickWaits, APageWaitClearsThePageForTheNextText) {
    GameRun run =
        runWithSounds(std::string(kSounds) + "game\n*start\nあ\\い/\ngetcursorpos %1,%2\nend\n",
                      withInput("", true));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[1], kDefaultTextX + kDefaultFontSize);
    EXPECT_EQ(run.engine->vars.numeric[2], kDefaultTextY);
}

struct TimingCase {
    const char* what;
    std::string body;  // between resettimer and gettimer %1
    std::string input;
    int32_t atLeast;
    int32_t below;
    bool skipping = false;
};

// The time from resettimer to gettimer, in virtual milliseconds.
TEST(Waits, EndWhenTheirTimeIsUpOrAClickCutsThem) {
    const TimingCase cases[] = {
        {"delay is cut by a click", "delay 500\n", "wait 100\nclick\n", 100, 150},
        {"wait is not", "wait 500\n", "wait 100\nclick\n", 500, 550},
        {"inline delay is cut", "!d500\n", "wait 100\nclick\n", 100, 150},
        {"inline wait is not", "!w500\n", "wait 100\nclick\n", 500, 550},
        {"a negative time waits for nothing", "wait -5\n", "", 0, 10},
        {"gettimer right after resettimer", "", "", 0, 10},
        {"waittimer waits for its deadline", "waittimer 300\n", "wait 100\nclick\n", 300, 350},
        {"a click while typing ends the delay, not the next wait", "textspeed 100\nあいうえ@\n",
         "wait 50\nclick\nwait 1000\nclick\n", 1050, 1150},
        {"the typing delay without clicks", "textspeed 100\nあいう\n", "", 300, 400},
        {"autoclick ends a click wait after its time, clicks or not", "autoclick 500\nclick\n",
         "wait 100\nclick\n", 500, 550},
        {"skip mode ends delay", "delay 300\n", "", 0, 10, true},
        {"skip mode does not end wait", "wait 300\n", "", 300, 350, true},
    };
    for (const auto& c : cases) {
        std::string script = kGameStart + "resettimer\n" + c.body + "gettimer %1\nend\n";
        GameRun timed = c.skipping ? runSkipping(script) : runScript(script, withInput(c.input));
        ASSERT_EQ(timed.status, 0) << c.what << "\n" << timed.messages;
        int32_t elapsed = timed.engine->vars.numeric[1];
        EXPECT_GE(elapsed, c.atLeast) << c.what;
        EXPECT_LT(elapsed, c.below) << c.what;
    }
}

// Modes the menu switches on, set directly: the menu commands come later.
TEST(ClickWaits, SkipModeEndsEveryWaitAtOnceWithoutSounds) {
    TestEngine t;
    Engine& e = *t.engine;
    createScreenSurfaces(e);
    resetTextWindow(e);
    e.waits.clickSound = "c.wav";
    e.waits.pageSound = "p.wav";
    e.input.skipMode = true;
    uint32_t start = e.host.clock().nowMs();
    outputText(e, "あ@い\\う");
    EXPECT_LT(e.host.clock().nowMs() - start, 10u);
    EXPECT_TRUE(wavesPlayed(t.soundLog()).empty());
    EXPECT_EQ(e.text.row, 1);  // the page was cleared, う ended its line
}

TEST(ClickWaits, AutomaticModeEndsAWaitAfterItsTime) {
    struct Case {
        const char* what;
        int32_t autoModeTime;
        const char* piece;
        uint32_t atLeast;
    };
    const Case cases[] = {
        {"a fixed time", 1000, "あ@", 1000},
        {"per character of the last piece", -100, "あいうえおかきくけこさしすせそたちつてと@",
         2000},
    };
    for (const auto& c : cases) {
        GameDir dir;  // a wait past a second writes the player's files there
        TestEngine t(dir.path());
        Engine& e = *t.engine;
        createScreenSurfaces(e);
        resetTextWindow(e);
        e.text.window.textSpeed = 0;
        e.waits.autoModeTime = c.autoModeTime;
        e.input.autoMode = true;
        uint32_t start = e.host.clock().nowMs();
        outputText(e, c.piece);
        uint32_t elapsed = e.host.clock().nowMs() - start;
        EXPECT_GE(elapsed, c.atLeast) << c.what;
        EXPECT_LT(elapsed, c.atLeast + 100) << c.what;
    }
}

TEST(ClickWaits, ClickposGivesWhereThePlayerClicked) {
    GameRun run =
        runScript(kGameStart + "clickpos %1,%2\nend\n", withInput("wait 10\nclick 17 33\n"));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[1], 17);
    EXPECT_EQ(run.engine->vars.numeric[2], 33);
}

// The place is taken from the screen when the click comes, so a game of
// 800 x 600 gets its own centre.
TEST(ClickWaits, AClickWithoutAPlaceLandsAtTheCentreOfTheScreen) {
    const struct {
        const char* screen;
        const char* firstLine;
        int32_t x, y;
    } cases[] = {{"640 x 480", "", 320, 240}, {"800 x 600", ";mode800\n", 400, 300}};
    for (const auto& c : cases) {
        GameRun run = runScript(c.firstLine + kGameStart + "clickpos %1,%2\nend\n",
                                withInput("wait 10\nclick\n"));
        ASSERT_EQ(run.status, 0) << c.screen << "\n" << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[1], c.x) << c.screen;
        EXPECT_EQ(run.engine->vars.numeric[2], c.y) << c.screen;
    }
}

struct TrapCase {
    const char* what;
    std::string body;
    int32_t reachedAfterWait;  // %2: the line after the wait ran
    int32_t trapped;           // %3: the trap's label ran
    bool skipping = false;     // no click: skip mode is on instead
};

// A click arrives during `wait 300`; the trap state decides what it does.
TEST(Traps, ArmedStoppedAndOff) {
    const TrapCase cases[] = {
        {"armed: jumps after the click", "trap *hit\nwait 300\nmov %2,1\n", 0, 1},
        {"stopped: the hit waits for resume",
         "trap *hit\ntrap stop\nwait 300\nmov %2,1\ntrap resume\n", 1, 1},
        {"resume without a hit does not jump", "trap *hit\ntrap stop\ntrap resume\nmov %2,1\n", 1,
         0},
        {"off", "trap *hit\ntrap off\nwait 300\nmov %2,1\n", 1, 0},
        {"a right click does not trip trap", "trap *hit\nwait 300\nmov %2,1\n", 1, 0},
        {"a right click trips lr_trap", "lr_trap *hit\nwait 300\nmov %2,1\n", 0, 1},
        {"timertrap 0 jumps before the next element", "timertrap *hit,0\nmov %2,1\n", 0, 1},
        {"timertrap stopped, then resumed",
         "timertrap *hit,100\ntimertrap stop\nwait 300\nmov %2,1\ntimertrap resume\n", 1, 1},
        {"a click trap switches the timer trap off",
         "timertrap *hit,100\ntrap *hit\ntrap off\nwait 300\nmov %2,1\n", 1, 0},
        {"skip mode trips trap2", "trap2 *hit\nwait 300\nmov %2,1\n", 0, 1, true},
        {"skip mode does not trip trap", "trap *hit\nwait 300\nmov %2,1\n", 1, 0, true},
        {"trap drops what trap2 set", "trap2 off\ntrap *hit\nwait 300\nmov %2,1\n", 1, 0, true},
    };
    for (const auto& c : cases) {
        bool right = std::string(c.what).find("right") != std::string::npos;
        std::string script = kGameStart + c.body + "end\n*hit\nmov %3,1\nend\n";
        GameRun run =
            c.skipping
                ? runSkipping(script)
                : runScript(script, withInput(right ? "wait 100\nrclick\n" : "wait 100\nclick\n"));
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[2], c.reachedAfterWait) << c.what;
        EXPECT_EQ(run.engine->vars.numeric[3], c.trapped) << c.what;
    }
}

// A timed wait longer than the idle limit is the script's own time: the
// commands after it run, and the next wait for input still ends the run.
TEST(Waits, ALongTimedWaitIsNoWaitForInput) {
    const char* waits[] = {"wait 900000", "delay 900000", "!w900000", "!d900000",
                           "waittimer 900000"};
    for (const char* wait : waits) {
        GameRun run = runScript(std::string(kEmptyDefinitions) + "resettimer\n" + wait +
                                "\ngettimer %1\nmov %2,1\nあ@\nmov %3,1\nend\n");
        ASSERT_EQ(run.status, 0) << wait << run.messages;
        EXPECT_GE(run.engine->vars.numeric[1], 900000) << wait;
        EXPECT_EQ(run.engine->vars.numeric[2], 1) << wait << ": the commands after it run";
        EXPECT_EQ(run.engine->vars.numeric[3], 0) << wait << ": the click wait is idle";
    }
}

// Automatic clicking ends a click wait after its time; `autoclick 0` ends it.
TEST(ClickWaits, AutoclickZeroSwitchesAutomaticClickingOff) {
    struct Case {
        const char* settings;
        int passed;
    };
    const Case cases[] = {{"autoclick 100\n", 1}, {"autoclick 100\nautoclick 0\n", 0}};
    for (const Case& c : cases) {
        HeadlessOptions options;
        options.idleMs = 5000;
        GameRun run =
            runScript(std::string(kEmptyDefinitions) + c.settings + "あ@\nmov %1,1\nend\n",
                      std::move(options));
        ASSERT_EQ(run.status, 0) << c.settings << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[1], c.passed) << c.settings;
        EXPECT_EQ(run.engine->input.autoClick, c.passed == 1) << c.settings;
    }
}

TEST(Waits, BadArgumentsAreFatal) {
    const std::string start(kEmptyDefinitions);
    expectFatalErrors({
        {"clickpos first", start + "clickpos 1,%2\n", "構文エラー",
         "clickposの第一引数は数字変数です。"},
        {"clickpos second", start + "clickpos %1,2\n", "構文エラー",
         "clickposの第ニ引数は数字変数です。"},
        {"gettimer", start + "gettimer 1\n", "構文エラー", "gettimerの引数は数字変数です。"},
        {"setcursor 2", start + "setcursor 2,\"c.bmp\",0,0\n", "エラー",
         "カーソルは０（通常）と１（クリック消去用）です。"},
        {"abssetcursor -1", start + "abssetcursor -1,\"c.bmp\",0,0\n", "エラー",
         "カーソルは０（通常）と１（クリック消去用）です。"},
        {"setcursor with a missing picture", start + "setcursor 0,\"c.bmp\",0,0\n", "ロードエラー",
         "ファイルc.bmpを開けません。"},
        {"trap word", start + "trap later\n", "エラー",
         "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"},
        {"timertrap word", start + "timertrap later\n", "エラー",
         "timertrap命令の第一パラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"},
    });
}

}  // namespace
}  // namespace velkan::test
