// `reset` and `definereset`: what a game keeps and loses when it starts over.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/input_script.h"
#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

TEST(Reset, ClearsTheGameVariablesAndStartsAgainAtStart) {
    // %201 counts the starts; it is global and survives.
    GameRun run = runGameBody(
        "inc %201\n"
        "mov %1,%201\n"
        "if %201==2 goto *done\n"
        "mov %2,7\nmov $3,\"gone\"\nmov %300,4\n"
        "reset\n"
        "mov %9,1\n"
        "*done\n"
        "end\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& vars = run.engine->vars;
    EXPECT_EQ(vars.numeric[201], 2);
    EXPECT_EQ(vars.numeric[1], 2);
    EXPECT_EQ(vars.numeric[2], 0);
    EXPECT_EQ(vars.strings[3], "");
    EXPECT_EQ(vars.numeric[300], 4);
    EXPECT_EQ(vars.numeric[9], 0) << "nothing after reset runs before start";
}

TEST(Definereset, RereadsTheScriptAndRunsTheDefinitionBlockAgain) {
    // The first pass replaces the script on disk, then asks for a full restart;
    // the second pass must run the new definition block.
    GameDir dir;
    dir.write("0.txt",
              "*define\n"
              "numalias counter,210\n"
              "inc %counter\n"
              "game\n"
              "*start\n"
              "inc %211\n"
              "winexec \"swap.sh\",1\n"
              "definereset\n"
              "mov %212,1\n"
              "end\n");
    dir.write("next.txt",
              "*define\n"
              "numalias counter,220\n"
              "inc %counter\n"
              "game\n"
              "*start\n"
              "inc %211\n"
              "end\n");
    writeProgram(dir, "swap.sh", "cp next.txt 0.txt\n");
    GameRun run = runGame(dir, programsAllowed());
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& vars = run.engine->vars;
    // The global variables are read again from "gloval.sav", which there is none of.
    EXPECT_EQ(vars.numeric[210], 0);
    EXPECT_EQ(vars.numeric[220], 1) << "the new definition block, with its own alias";
    EXPECT_EQ(vars.numeric[211], 1);
    EXPECT_EQ(vars.numeric[212], 0) << "definereset ends the game at once";
}

TEST(Definereset, EmptiesTheAliasTablesBeforeTheBlockRunsAgain) {
    // Only the first script defines an alias; the second, run after the
    // restart, must not find it.
    GameDir dir;
    dir.write("0.txt",
              "*define\n"
              "numalias first,5\n"
              "game\n"
              "*start\n"
              "winexec \"swap.sh\",1\n"
              "definereset\n");
    dir.write("next.txt", "*define\ngame\n*start\nend\n");
    writeProgram(dir, "swap.sh", "cp next.txt 0.txt\n");
    GameRun run = runGame(dir, programsAllowed());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(run.engine->vars.numericAliases.empty());
}

// The first pass sets nine slots to three and WAVE off from the menu; the
// second pass, whose script sets neither, starts from the start values.
TEST(Definereset, PutsTheSlotCountAndWaveBackToTheirStartValues) {
    GameDir dir;
    dir.write("0.txt",
              "*define\nsavenumber 3\ngame\n*start\nwait 300\n"
              "winexec \"swap.sh\",1\ndefinereset\n");
    dir.write("next.txt", "*define\ngame\n*start\nwave \"a.wav\"\nend\n");
    dir.write("a.wav", toneWave(100));
    writeProgram(dir, "swap.sh", "cp next.txt 0.txt\n");
    HeadlessOptions options = programsAllowed();
    std::istringstream in("wait 10\nmenu 40018\n");
    options.input = parseInputScript(in);
    GameRun run = runGame(dir, std::move(options));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->persist.saveSlotCount, 9);
    EXPECT_TRUE(run.engine->sound.waveEnabled);
    EXPECT_EQ(wavesPlayed(run.soundLog), std::vector<std::string>{"a.wav"}) << "WAVE is on again";
}

TEST(StartUp, ConfigFileAndDebugFileAreReadOnce) {
    struct Case {
        const char* what;
        std::string config;
        bool cdFadeDisabled;
    };
    const std::vector<Case> cases = {
        {"no config.txt", "", false},
        {"cdfadeoff", "cdfadeoff\n", true},
        {"cdfadeoff followed by more", "cdfadeoffXYZ 12\r\n", true},
        {"on a later line", "something\ncdfadeoff\n", true},
        {"indented does not count", " cdfadeoff\n", false},
        {"other lines only", "cdfade\nfadeoff\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDir dir;
        dir.write("0.txt", std::string(kEmptyDefinitions) + "end\n");
        if (!c.config.empty()) dir.write("config.txt", c.config);
        GameRun run = runGame(dir);
        EXPECT_EQ(run.engine->sound.cdFadeDisabled, c.cdFadeDisabled);
        EXPECT_FALSE(run.engine->shell.debugMode);
    }
}

TEST(StartUp, ShowsTheWindowAndRunsTimerOneUntilTheEnd) {
    GameRun run = runGameBody("end\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(run.engine->shell.timer1Running);
    EXPECT_FALSE(run.host->windowShown()) << "shutDown destroys the window";
}

// A host on which another copy already plays.
class SecondCopyHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    bool holdSingleInstance() override { return false; }
};

TEST(StartUp, ASecondCopySaysSoAndEndsWithoutPlaying) {
    GameDir dir;
    dir.write("0.txt", std::string(kEmptyDefinitions) + "mov %1,1\nend\n");
    std::ostringstream messages;
    HeadlessOptions options;
    options.messages = &messages;
    SecondCopyHost host(std::move(options));
    Engine engine(host, dir.path());
    EXPECT_EQ(runProgram(engine), 1) << "a copy that did not play failed";
    EXPECT_EQ(messages.str(),
              utf8("起動エラー") + "\n" + utf8("同時に二つ実行しないでください") + "\n");
    EXPECT_EQ(engine.vars.numeric[1], 0);
    EXPECT_FALSE(host.windowShown());
}

}  // namespace
}  // namespace velkan::test
