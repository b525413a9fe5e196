// Command names: the table, the two groups, the voice shortcut and `game`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/labels.h"
#include "program/command_table.h"
#include "program/dispatcher.h"
#include "shell/menu_bar.h"
#include "shell/menu_script_commands.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A set insert reports false when the name is already there, so a duplicate is named where it
// occurs; the size comparison afterwards catches the same thing in total.
TEST(CommandTable, HoldsEveryNameOnce) {
    std::set<std::string_view> names;
    int definitionOnly = 0;
    for (const CommandEntry& entry : commandTable()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        // Adds up the flag over the whole table. The total is pinned at 50 below, so adding or
        // removing a definition-only command means changing that number too.
        definitionOnly += entry.definitionOnly;
    }
    EXPECT_EQ(names.size(), commandTable().size());
    EXPECT_EQ(definitionOnly, 50);
    for (const char* name :
         {"mov", "mov10", "goto", "if", "game", "kidokuskip", "vka", "arc", "winexec"}) {
        const CommandEntry* entry = findCommand(name, true);
        // Asserts rather than expects, because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_NE(entry->handler, nullptr) << name;
    }
    // Every command of the language has its handler now.
    for (const CommandEntry& entry : commandTable())
        EXPECT_NE(entry.handler, nullptr) << entry.name;
}

// One script line and the single wave it must play. The body goes right after an empty definition
// block; the wave is the path as the sound log spells it, with a backslash.
struct VoiceCase {
    const char* what;
    std::string body;
    std::string wave;
};

// A word that starts with v and is no command the game may use becomes a path: the v is dropped
// and the rest is put between "voice\" and ".wav". "Vx" is lowered to "vx" first and so plays
// voice\x.wav.
TEST(Dispatch, WordsBeginningWithVAreVoices) {
    const VoiceCase cases[] = {
        {"a voice", "vhello", "voice\\hello.wav"},
        {"upper case is lowered", "Vx", "voice\\x.wav"},
        {"v alone", "v", "voice\\.wav"},
        {"a definition-only name in the game", "versionstr", "voice\\ersionstr.wav"},
        {"the rest of the line still runs", "v_1:mov %0,1", "voice\\_1.wav"},
    };
    // One directory serves all the cases; only 0.txt is written anew for each.
    GameDir dir;
    // The empty name writes voice/.wav, the file that a lone "v" asks for.
    for (const char* voice : {"hello", "x", "", "ersionstr", "_1"}) {
        dir.write(std::string("voice/") + voice + ".wav", toneWave(10));
    }
    for (const auto& c : cases) {
        dir.write("0.txt", std::string(kEmptyDefinitions) + c.body + "\nend\n");
        GameRun run = runGame(dir);
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_THAT(wavesPlayed(run.soundLog), ElementsAre(c.wave)) << c.what;
        EXPECT_TRUE(run.engine->input.stopWaveOnClick) << c.what;
    }
    // The case table only sees the wave, so this run checks that the command after the colon took
    // effect as well.
    dir.write("0.txt", std::string(kEmptyDefinitions) + "vhello:mov %0,1\nend\n");
    GameRun run = runGame(dir);
    EXPECT_EQ(run.engine->vars.numeric[0], 1);
}

TEST(Dispatch, GeneralCommandsRunInTheDefinitionBlock) {
    // The goto stays inside the definition block, so numalias is reached only if the jump works
    // there. The alias then has to survive `game`, since %0 gets its 2 through it.
    GameRun run = runScript(
        "*define\nmov %300,1\ngoto *later\n*later\nnumalias a,2\ngame\n"
        "*start\nmov %0,a\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[300], 1);
    EXPECT_EQ(run.engine->vars.numeric[0], 2);
}

TEST(Dispatch, ResetRequestDiscardsTheCommand) {
    TestEngine t;
    Engine& e = *t.engine;
    e.script.text = "*define\ngame\n*start\nend\n";
    e.script.scriptLength = int32_t(e.script.text.size());
    // The script was set by hand, so the labels must be indexed before the dispatch and before
    // find("start") below.
    buildLabelIndex(e);
    e.script.scriptCursor = 0;
    e.vars.numeric[5] = 3;
    e.exec.resetRequested = true;
    dispatchCommand(e, "end");  // would throw if it ran
    // One dispatch uses up the request: it jumps to *start and clears %5 instead of running "end".
    EXPECT_FALSE(e.exec.resetRequested);
    EXPECT_EQ(e.script.scriptCursor, e.labels.find("start")->position);
    EXPECT_EQ(e.vars.numeric[5], 0);
}

TEST(Game, CopiesTheDefaultFontAndDropsAutoModeUnlessAllowed) {
    GameRun run = runGameBody("end\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->text.fontFace, std::string("ＭＳ ゴシック"));
    EXPECT_EQ(run.engine->shell.menuFontName, std::string("ＭＳ ゴシック"));
    EXPECT_EQ(findMenuCommand(run.host->menuBar(), 40019), nullptr);
    EXPECT_NE(findMenuCommand(run.host->menuBar(), 40006), nullptr);

    // The second half calls commandGame directly, so the menu bar, default font and phase that a
    // full run would have prepared are set by hand.
    TestEngine t;
    Engine& e = *t.engine;
    e.shell.menuBar = initialMenuBar(UiLanguage::Japanese);
    e.text.defaultFontFace = "IPAGothic";
    e.waits.autoModeAllowed = true;
    e.exec.definitionPhase = true;
    commandGame(e);
    EXPECT_TRUE(e.exec.gameCommandSeen);
    EXPECT_EQ(e.text.fontFace, "IPAGothic");
    EXPECT_EQ(e.shell.menuFontName, "IPAGothic");
    EXPECT_NE(findMenuCommand(e.shell.menuBar, 40019), nullptr);
}

TEST(Dispatch, InvalidCommands) {
    const std::string start(kEmptyDefinitions);
    auto invalid = [](const std::string& name) { return "不正な命令\"" + name + "\"です。"; };
    // "vsp" shows that the command table wins over the voice shortcut: it fails on the missing
    // sprite 1, not by looking for voice\sp.wav.
    expectFatalErrors({
        {"unknown name", start + "frobnicate\n", "構文エラー", invalid("frobnicate")},
        {"definition-only name in the game", start + "numalias a,1\n", "構文エラー",
         invalid("numalias")},
        {"a command beginning with v is no voice", start + "vsp 1,0\n", "エラー",
         "定義されていないスプライト1を使おうとしました。"},
    });
}

}  // namespace
}  // namespace velkan::test
