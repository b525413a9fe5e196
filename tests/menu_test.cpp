// The menu bar as the player meets it: its items, check marks and what each
// command changes, chosen through the input script as a player would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/headless/input_script.h"
#include "shell/menu_bar.h"
#include "shell/menu_ids.h"
#include "sound_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

// A game that waits long enough for every scripted choice, then ends.
GameRun playWithInput(const std::string& input, const std::string& definitions = "automode\n",
                      const std::string& body = "wait 300\nend\n") {
    GameDir dir;
    // The definitions go straight in front of `game`, so unless empty they must end in a newline.
    // The body brings its own `end` and, for input to arrive in time, a wait: the default lasts
    // 300, while the inputs here start with `wait 10`.
    dir.write("0.txt", "*define\n" + definitions + "game\n*start\n" + body);
    HeadlessOptions options;
    std::istringstream in(input);
    options.input = parseInputScript(in);
    return runGame(dir, std::move(options));
}

// False both for an item without a check mark and for one that is not in the bar, so a false
// result alone does not show that the item exists.
bool checked(const GameRun& run, int identifier) {
    const MenuEntry* item = findMenuCommand(run.host->menuBar(), identifier);
    return item && item->checked;
}

// Captions as the bar shows them, popups with their items in brackets.
std::string describe(const std::vector<MenuEntry>& entries) {
    // Popups recurse, so one inside another gives nested brackets, as the CD entry does. An item
    // becomes its identifier, a star if checked, a colon and its caption, as in "40003*:ウィンドウ".
    // Each piece ends in a space, hence the one before every closing bracket in the expected text.
    std::string text;
    for (const MenuEntry& entry : entries) {
        if (entry.popup) {
            text += entry.caption + "[" + describe(entry.items) + "] ";
        } else if (entry.identifier >= kMenuExit) {
            // Items numbered below kMenuExit are left out. The font faces are among them, being
            // numbered from 0, so the text is the same whatever faces the machine has.
            text += std::to_string(entry.identifier) + (entry.checked ? "*" : "") + ":" +
                    entry.caption + " ";
        }
    }
    return text;
}

TEST(MenuBar, HoldsEveryItemWithItsInitialCheckMark) {
    // The bar is compared as one string, so the order of the items counts as well as captions and
    // marks. The helper's default definition, `automode`, is what puts 40019 in it.
    GameRun run = playWithInput("");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(describe(run.host->menuBar()),
              std::string(
                  "画面[40002:フルスクリーン 40003*:ウィンドウ ] フォント[40004*:デフォルト ] "
                  "表示形式[40008*:デフォルト 40007:一ページごと ] "
                  "文字速度[40014:低速 40015*:普通 40016:高速 ] ＷＡＶＥ[40017*:オン 40018:オフ ] "
                  "40006:選択肢まで進む 40019:オートモード "
                  "ＣＤーDA[40020:演奏ドライブ選択 ＣＤ－ＤＡ再生[40021*:オン 40022:オフ ] ] "
                  "40005:バージョン情報 40001:終了 "));
}

TEST(MenuBar, FontMenuListsTheInstalledFacesBeforeDefault) {
    GameRun run = playWithInput("");
    const auto& faces = run.engine->shell.fontNames;
    // The font popup is second in the bar. A face's identifier is its index in fontNames, so `menu
    // 0` picks the first face.
    const MenuEntry& fonts = run.host->menuBar()[1];
    ASSERT_EQ(fonts.items.size(), faces.size() + 1);
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(fonts.items[i].identifier, int(i));
        EXPECT_EQ(fonts.items[i].caption, faces[i]);
    }
    EXPECT_EQ(fonts.items.back().identifier, kMenuDefaultFont);
}

// One choice to try: a label for the failure trace, the input script that makes the choice, and
// the checks to run on the finished game.
struct MenuCase {
    const char* what;
    std::string input;
    std::function<void(const GameRun&)> expect;
};

// Each case plays a fresh game, so no choice carries over to the next. A choice among items that
// exclude one another has to move the check mark as well as change the engine's state, so the
// cases look at both.
TEST(MenuCommands, ChangeWhatTheirItemsSay) {
    const std::vector<MenuCase> cases = {
        {"full screen, menu bar shown at the top", "wait 10\nmenu 40002\n",
         [](const GameRun& r) {
             EXPECT_TRUE(r.engine->shell.fullScreen);
             EXPECT_TRUE(r.host->fullScreen());
             EXPECT_TRUE(checked(r, 40002));
             EXPECT_FALSE(checked(r, 40003));
             // The move posted to (0, 1) brings the bar back at once.
             EXPECT_FALSE(r.engine->shell.menuHidden);
         }},
        {"full screen, pointer at 20 hides the bar", "wait 10\nmenu 40002\nwait 10\nmove 5 20\n",
         [](const GameRun& r) {
             // The limit lies between rows 19 and 20: at 20 the bar hides, and in the next case it
             // comes back at 19 after a trip to 300.
             EXPECT_TRUE(r.engine->shell.menuHidden);
             EXPECT_FALSE(r.host->menuBarVisible());
         }},
        {"full screen, pointer at 19 shows it", "wait 10\nmenu 40002\nmove 5 300\nmove 5 19\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->shell.menuHidden);
             EXPECT_TRUE(r.host->menuBarVisible());
         }},
        {"back to the window", "wait 10\nmenu 40002\nwait 10\nmove 5 300\nmenu 40003\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->shell.fullScreen);
             EXPECT_FALSE(r.host->fullScreen());
             EXPECT_TRUE(r.host->menuBarVisible());
             EXPECT_TRUE(checked(r, 40003));
             EXPECT_FALSE(checked(r, 40002));
         }},
        {"window mode in a window changes nothing", "wait 10\nmenu 40003\nmove 5 300\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.host->fullScreen());
             EXPECT_TRUE(r.host->menuBarVisible());
         }},
        {"one page at a time", "wait 10\nmenu 40007\n",
         [](const GameRun& r) {
             EXPECT_TRUE(r.engine->input.pageMode);
             EXPECT_TRUE(checked(r, 40007));
             EXPECT_FALSE(checked(r, 40008));
         }},
        {"default display style", "wait 10\nmenu 40007\nmenu 40008\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->input.pageMode);
             EXPECT_TRUE(checked(r, 40008));
             EXPECT_FALSE(checked(r, 40007));
         }},
        {"slow text", "wait 10\nmenu 40014\n",
         [](const GameRun& r) {
             EXPECT_EQ(r.engine->input.textSpeedChoice, 0);
             EXPECT_TRUE(checked(r, 40014));
             EXPECT_FALSE(checked(r, 40015));
             EXPECT_FALSE(checked(r, 40016));
         }},
        {"fast text", "wait 10\nmenu 40016\n",
         [](const GameRun& r) {
             EXPECT_EQ(r.engine->input.textSpeedChoice, 2);
             EXPECT_TRUE(checked(r, 40016));
             EXPECT_FALSE(checked(r, 40015));
         }},
        {"wave off", "wait 10\nmenu 40018\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->sound.waveEnabled);
             EXPECT_TRUE(checked(r, 40018));
             EXPECT_FALSE(checked(r, 40017));
         }},
        {"wave on again", "wait 10\nmenu 40018\nmenu 40017\n",
         [](const GameRun& r) {
             EXPECT_TRUE(r.engine->sound.waveEnabled);
             EXPECT_TRUE(checked(r, 40017));
         }},
        {"CD off", "wait 10\nmenu 40022\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->sound.cdEnabled);
             EXPECT_TRUE(checked(r, 40022));
             EXPECT_FALSE(checked(r, 40021));
         }},
        {"CD on again", "wait 10\nmenu 40022\nmenu 40021\n",
         [](const GameRun& r) {
             EXPECT_TRUE(r.engine->sound.cdEnabled);
             EXPECT_TRUE(checked(r, 40021));
             EXPECT_FALSE(checked(r, 40022));
         }},
        {"skip to the next choice", "wait 10\nmenu 40006\n",
         [](const GameRun& r) { EXPECT_TRUE(r.engine->input.skipMode); }},
        {"automatic mode", "wait 10\nmenu 40019\n",
         [](const GameRun& r) { EXPECT_TRUE(r.engine->input.autoMode); }},
        {"a click ends automatic mode", "wait 10\nmenu 40019\nclick\n",
         [](const GameRun& r) {
             // The click is used up in ending the mode: leftClickSeen is clear afterwards, so it
             // is not left over for the script.
             EXPECT_FALSE(r.engine->input.autoMode);
             EXPECT_FALSE(r.engine->input.leftClickSeen);
         }},
        {"version box", "wait 10\nmenu 40005\n",
         [](const GameRun& r) {
             EXPECT_THAT(r.messages, HasSubstr(utf8("バージョン情報") +
                                               "\nvelkan\nVersion " VELKAN_VERSION "\n"));
         }},
        {"CD drive dialog, default chosen", "wait 10\nmenu 40020\nanswer デフォルト\n",
         [](const GameRun& r) {
             EXPECT_THAT(r.messages,
                         HasSubstr(utf8("ＣＤドライブ選択") + "\n" + utf8("デフォルト")));
             EXPECT_EQ(r.engine->shell.cdDrive, "");
         }},
        {"exit answered no plays on", "wait 10\nmenu 40001\nno\n",
         [](const GameRun& r) {
             EXPECT_THAT(r.messages, HasSubstr(utf8("終了確認") + "\n" + utf8("終了しますか？")));
             EXPECT_EQ(r.engine->vars.numeric[1], 1);
         }},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        // `automode` keeps item 40019 in the bar for the cases that choose it. The `mov` after the
        // wait sets %1 to 1 once the script has played on, which is how the case that refuses to
        // exit knows the game went on.
        GameRun run = playWithInput(c.input, "automode\n", "wait 300\nmov %1,1\nend\n");
        ASSERT_EQ(run.status, 0) << run.messages;
        c.expect(run);
    }
}

// The counterpart of the refused exit: the script stops inside its wait, so `mov %1,1` is not
// reached and %1 keeps 0. The status is still 0, as leaving through the menu is a normal end.
TEST(MenuCommands, ExitAnsweredYesEndsTheRunAtOnce) {
    GameRun run = playWithInput("wait 10\nmenu 40001\nyes\n", "", "wait 300\nmov %1,1\nend\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.engine->vars.numeric[1], 0);
    EXPECT_FALSE(run.host->windowShown());
}

TEST(MenuCommands, FontItemsMoveTheCheckMarkAndNameTheFace) {
    GameRun probe = playWithInput("");
    // A first run finds out whether this machine offers a face at all. Without one there is no
    // item 0 to choose, and fontNames[0] below would read past an empty list.
    if (probe.engine->shell.fontNames.empty())
        GTEST_SKIP() << "no Japanese monospace face installed";
    GameRun run = playWithInput("wait 10\nmenu 0\n");
    EXPECT_EQ(run.engine->shell.menuFontName, run.engine->shell.fontNames[0]);
    EXPECT_TRUE(checked(run, 0));
    EXPECT_FALSE(checked(run, kMenuDefaultFont));

    // The script names its own default font. Choosing face 0 and then the default item has to
    // bring that name back and take the mark from item 0.
    GameRun back = playWithInput("wait 10\nmenu 0\nmenu 40004\n", "defaultfont \"IPAGothic\"\n");
    EXPECT_EQ(back.engine->shell.menuFontName, "IPAGothic");
    EXPECT_TRUE(checked(back, kMenuDefaultFont));
    EXPECT_FALSE(checked(back, 0));
}

TEST(MenuCommands, ItemsNotInTheBarCannotBeChosen) {
    // Without `automode` the game takes "オートモード" away.
    GameRun noAuto = playWithInput("wait 10\nmenu 40019\n", "");
    EXPECT_FALSE(noAuto.engine->input.autoMode);
    // killmenu 0 takes "画面" away, so full screen cannot be chosen.
    GameRun killed = playWithInput("wait 10\nmenu 40002\n", "killmenu 0\n");
    EXPECT_FALSE(killed.engine->shell.fullScreen);
    EXPECT_EQ(killed.host->menuBar()[0].caption, "フォント");
    // A second killmenu 0 takes "フォント", now at position 0.
    GameRun twice = playWithInput("", "killmenu 0\nkillmenu 0\n");
    EXPECT_EQ(twice.host->menuBar()[0].caption, "表示形式");
    // The search goes into popups, so this shows that the default font item went with its popup.
    EXPECT_EQ(findMenuCommand(twice.host->menuBar(), kMenuDefaultFont), nullptr);
    // Past the last entry nothing goes.
    GameRun beyond = playWithInput("", "automode\nkillmenu 10\n");
    EXPECT_EQ(beyond.host->menuBar().size(), 10u);
}

// Skip mode ends a `delay` at once: chosen during one, the item shows at
// once whether it started.
TEST(MenuCommands, SkipDoesNothingOnUnreadTextWhenReadMarksAreKept) {
    // The first run marks the text read; on a second run skip may start.
    GameDir dir;
    dir.write("0.txt",
              "*define\nkidokuskip\ngame\n*start\nresettimer\ndelay 1000\ngettimer %1\nend\n");
    // Both runs play the same folder, which is how the read marks of the first reach the second.
    // Their order matters: the text is unread only the first time.
    auto run = [&](const std::string& input) {
        HeadlessOptions options;
        std::istringstream in(input);
        options.input = parseInputScript(in);
        return runGame(dir, std::move(options));
    };
    GameRun first = run("wait 10\nmenu 40006\n");
    ASSERT_FALSE(first.engine->persist.readMarks.empty());
    EXPECT_FALSE(first.engine->input.skipMode);
    EXPECT_GE(first.engine->vars.numeric[1], 1000) << "unread: the delay ran its time";
    GameRun second = run("wait 10\nmenu 40006\n");
    // The item is chosen at about 10, so a delay that is cut leaves %1 far under 100, against at
    // least 1000 when it runs its time.
    EXPECT_LT(second.engine->vars.numeric[1], 100) << "read: skip mode cut the delay";
}

// Each item changes what it stands for, not only its check mark.
TEST(MenuCommands, CdOffStopsTheTrackThatPlays) {
    GameDir dir;
    dir.write("0.txt", "*define\ncdfadeout 0\ngame\n*start\nplay \"*3\"\nwait 300\nend\n");
    dir.write("cd/track03.wav", toneWave(2000));
    HeadlessOptions options;
    std::istringstream in("wait 10\nmenu 40022\n");
    options.input = parseInputScript(in);
    GameRun run = runGame(dir, std::move(options));
    ASSERT_EQ(run.status, 0) << run.messages;
    const long long played = timeOf(run.soundLog, "cd-play 3 1");
    ASSERT_GE(played, 0) << run.soundLog;
    const long long stopped = timeOf(run.soundLog, "cd-stop");
    EXPECT_GE(stopped, played) << run.soundLog;
    // The item is chosen at about 10 and the wait lasts 300, so a stop within 100 of the start
    // comes from the item; one made at the end of the script would come near 300.
    EXPECT_LT(stopped, played + 100) << "at the item, not at the end: " << run.soundLog;
}

// `autoclick` in the script blocks item 40007: page mode stays off and the check mark stays on the
// default style, so state and mark still agree.
TEST(MenuCommands, OnePageDisplayIsRefusedWhileAutomaticClickingIsOn) {
    GameRun run = playWithInput("wait 10\nmenu 40007\n", "", "autoclick 100\nwait 300\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_FALSE(run.engine->input.pageMode);
    EXPECT_FALSE(checked(run, 40007));
    EXPECT_TRUE(checked(run, 40008));
}

// The script gives these commands itself, with no player input. Each body is followed directly by
// `end`, without a wait, so what a command posts has to take effect before the run finishes.
// Giving a command twice does not toggle it: two `menu_full` stay in full screen.
TEST(MenuScriptCommands, PostTheirMenuCommands) {
    struct Case {
        const char* body;
        std::function<void(const GameRun&)> expect;
    };
    const std::vector<Case> cases = {
        {"menu_full\n", [](const GameRun& r) { EXPECT_TRUE(r.engine->shell.fullScreen); }},
        {"menu_full\nmenu_full\n",
         [](const GameRun& r) {
             EXPECT_TRUE(r.engine->shell.fullScreen);
             EXPECT_TRUE(checked(r, 40002));
         }},
        {"menu_full\nmenu_window\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->shell.fullScreen);
             EXPECT_TRUE(checked(r, 40003));
         }},
        {"menu_window\n", [](const GameRun& r) { EXPECT_FALSE(r.host->fullScreen()); }},
        {"menu_click_page\n", [](const GameRun& r) { EXPECT_TRUE(r.engine->input.pageMode); }},
        {"menu_click_page\nmenu_click_def\n",
         [](const GameRun& r) {
             EXPECT_FALSE(r.engine->input.pageMode);
             EXPECT_TRUE(checked(r, 40008));
         }},
        // The script may start automatic mode even where the menu has no item for it.
        {"menu_automode\n", [](const GameRun& r) { EXPECT_TRUE(r.engine->input.autoMode); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        GameRun run = playWithInput("", "", std::string(c.body) + "end\n");
        ASSERT_EQ(run.status, 0) << run.messages;
        c.expect(run);
    }
}

TEST(MenuScriptCommands, VersionstrReplacesTheBoxLines) {
    // The two strings take the places of the name and version lines; the title above them stays.
    GameRun run = playWithInput("wait 10\nmenu 40005\n", "versionstr \"私のゲーム\",\"第二版\"\n");
    EXPECT_THAT(run.messages, HasSubstr(utf8("バージョン情報") + "\n" + utf8("私のゲーム") + "\n" +
                                        utf8("第二版") + "\n"));
}

TEST(MenuCommands, VersionItemSetsAVariableInDebugMode) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nwait 300\nend\n");
    // With debug.314 in the game folder the engine runs in debug mode, and item 40005 asks for two
    // answers in place of showing the version box.
    dir.write("debug.314", "");
    auto play = [&](const std::string& input) {
        HeadlessOptions options;
        std::istringstream in(input);
        options.input = parseInputScript(in);
        return runGame(dir, std::move(options));
    };
    // The first answer picks the variable and the second gives its new value, so %7 becomes 42.
    GameRun run = play("wait 10\nmenu 40005\nanswer 7\nanswer 42\n");
    EXPECT_TRUE(run.engine->shell.debugMode);
    EXPECT_EQ(run.engine->vars.numeric[7], 42);
    EXPECT_THAT(run.messages, ::testing::Not(HasSubstr(utf8("バージョン情報"))));
    // A number outside the banks writes nothing.
    GameRun outside = play("wait 10\nmenu 40005\nanswer 4096\nanswer 42\n");
    EXPECT_EQ(outside.status, 0);
}

TEST(MenuCommands, SkipAndAutomaticModeCarryAScriptedRunPastItsClickWaits) {
    // Nobody clicks: only the mode chosen from the menu gets past "@".
    for (const char* input : {"wait 10\nmenu 40006\n", "wait 10\nmenu 40019\n", ""}) {
        SCOPED_TRACE(input);
        GameDir dir;
        // The item is chosen during the wait, before the script comes to "@". `automode` has to be
        // defined, or 40019 would not be there to choose.
        dir.write("0.txt", "*define\nautomode\ngame\n*start\nwait 100\nあ@\nmov %1,1\nend\n");
        HeadlessOptions options;
        std::istringstream in(input);
        options.input = parseInputScript(in);
        options.idleMs = 5000;
        GameRun run = runGame(dir, std::move(options));
        // An empty input starts with its terminating 0, so that case expects %1 to stay 0: with
        // neither a mode nor a click the script does not get past "@".
        EXPECT_EQ(run.engine->vars.numeric[1], *input ? 1 : 0);
    }
}

}  // namespace
}  // namespace velkan::test
