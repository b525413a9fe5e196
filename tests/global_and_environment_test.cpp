/*
 * Puts saved files with known bytes into a GameDir, runs a short script there with runGame, and
 * compares the engine's variables and menu settings with what the bytes should give. Saving is
 * tested by comparing the file after a run, or by a second run in the same GameDir, which starts
 * from the files the first one left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save_test_support.h"

namespace velkan::test {
namespace {

// Variables 200-4095 as "gloval.sav" lays them out, with a few set.
std::string globalsFile(int32_t number300, const std::string& string4095) {
    // The records carry no index, so order alone ties them to variables: 3796 of them, number
    // first, string after. The -1 and the "g" near the start would expose a lost sign or a
    // misjudged string length early.
    Fields f;
    for (int n = 200; n < 4096; ++n) {
        f.i(n == 300 ? number300 : n == 200 ? -1 : 0);
        f.s(n == 4095 ? string4095 : n == 201 ? "g" : "");
    }
    return f.bytes;
}

TEST(GlobalVariables, KeptBetweenRunsOnlyWithGlobalon) {
    for (bool globalon : {false, true}) {
        GameDir dir;
        const std::string definitions = globalon ? "*define\nglobalon\ngame\n" : "*define\ngame\n";
        // The script copies %300 and $301 before changing them, so %5 and $5 show what was loaded.
        // With globalon the first run leaves 1 in %300 and the second copies that 1 before adding
        // again; without it both start from 0.
        dir.write(
            "0.txt",
            definitions + "*start\nmov %5,%300\nmov $5,$301\nadd %300,1\nmov $301,\"kept\"\nend\n");
        ASSERT_EQ(runGame(dir).status, 0);
        GameRun second = runGame(dir);
        ASSERT_EQ(second.status, 0) << second.messages;
        EXPECT_EQ(second.engine->vars.numeric[5], globalon ? 1 : 0) << globalon;
        EXPECT_EQ(second.engine->vars.strings[5], globalon ? "kept" : "") << globalon;
        EXPECT_EQ(dir.read("gloval.sav").empty(), !globalon);
    }
}

TEST(GlobalVariables, LayoutIsReadAndWrittenRecordByRecord) {
    GameDir dir;
    const std::string longString(5000, 'q');  // no buffer limits a global string
    const std::string file = globalsFile(7, longString);
    dir.write("gloval.sav", file);
    dir.write("0.txt", "*define\nglobalon\ngame\n*start\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const Variables& vars = run.engine->vars;
    EXPECT_EQ(vars.numeric[200], -1);
    EXPECT_EQ(vars.strings[201], "g");
    EXPECT_EQ(vars.numeric[300], 7);
    EXPECT_EQ(vars.strings[4095], longString);
    EXPECT_TRUE(dir.read("gloval.sav") == file) << "written back byte for byte";
}

TEST(GlobalVariables, DefineresetReadsThemAgainFromTheFile) {
    GameDir dir;
    dir.write("gloval.sav", globalsFile(7, ""));
    // Without globalon the 8 is not saved, so the file still holds 7 when definereset reads it.
    // The script swaps 0.txt for one that just ends, since the old text would reach definereset
    // again after each reset.
    dir.write("0.txt",
              "*define\ngame\n*start\nmov %300,8\n"
              "winexec \"swap.sh\",1\ndefinereset\n");
    dir.write("next.txt", "*define\ngame\n*start\nend\n");
    writeProgram(dir, "swap.sh", "cp next.txt 0.txt\n");
    GameRun run = runGame(dir, programsAllowed());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[300], 7);
}

TEST(GlobalVariables, ShortOrDamagedFilesGiveZerosAndEmptyStrings) {
    const std::string file = globalsFile(7, "end");
    const size_t record300 = (300 - 200) * 5 + 1;  // 4 bytes and a NUL each, and the "g" of 201
    struct Case {
        const char* what;
        std::string bytes;
        int32_t number300;
        std::string string4095;
    };
    // Record 300 starts at byte 501: 100 records of 5 bytes plus the "g". A cut at 503 leaves half
    // its number, which must count as 0; a cut at 505 leaves the whole 7 without its string. In
    // the last case the string of 200 swallows the rest of the file.
    const std::vector<Case> cases = {
        {"empty", "", 0, ""},
        {"cut inside the number of 300", file.substr(0, record300 + 2), 0, ""},
        {"cut after it", file.substr(0, record300 + 4), 7, ""},
        {"no NUL at the end", file.substr(0, file.size() - 1), 7, "end"},
        {"one string runs to the end", std::string(4, '\0') + std::string(100000, 'z'), 0, ""},
    };
    for (const Case& c : cases) {
        GameDir dir;
        dir.write("gloval.sav", c.bytes);
        dir.write("0.txt", "*define\ngame\n*start\nend\n");
        GameRun run = runGame(dir);
        ASSERT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.engine->vars.numeric[300], c.number300) << c.what;
        EXPECT_EQ(run.engine->vars.strings[4095], c.string4095) << c.what;
    }
}

std::string environmentFile(int32_t fullScreen, int32_t wave, int32_t speed, int32_t pageMode,
                            const std::string& font, int32_t cd, const std::string& drive) {
    return Fields().i(fullScreen).i(wave).i(speed).i(pageMode).s(font).i(cd).s(drive).bytes;
}

// The menu commands the file posts take effect once the game waits.
GameRun playWithEnvironment(const std::string& envdata) {
    GameDir dir;
    dir.write("envdata", envdata);
    dir.write("0.txt", std::string(kEmptyDefinitions) + "wait 10\nend\n");
    return runGame(dir);
}

TEST(EnvironmentFile, RestoresTheMenuChoicesAndIsWrittenBackTheSame) {
    // Speed 2, wave 0 and cd 0 differ from the defaults that the last test checks, so they show
    // that the file was read.
    const std::string file = environmentFile(0, 0, 2, 1, "Some Face", 0, "E:");
    GameDir dir;
    dir.write("envdata", file);
    dir.write("0.txt", std::string(kEmptyDefinitions) + "wait 10\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const Engine& e = *run.engine;
    EXPECT_EQ(e.input.textSpeedChoice, 2);
    EXPECT_TRUE(e.input.pageMode);
    EXPECT_FALSE(e.sound.waveEnabled);
    EXPECT_FALSE(e.sound.cdEnabled);
    EXPECT_EQ(e.shell.cdDrive, "E:");
    EXPECT_EQ(e.shell.menuFontName, "Some Face") << "a face the menu does not list";
    EXPECT_EQ(e.text.fontFace, "Some Face");
    EXPECT_TRUE(dir.read("envdata") == file);
}

TEST(EnvironmentFile, ShortFilesReadZerosForWhatIsMissing) {
    // Fields 1 and 2 alone: CD-DA playback reads as off.
    GameRun run = playWithEnvironment(Fields().i(0).i(1).bytes);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_FALSE(run.engine->sound.cdEnabled);
    EXPECT_TRUE(run.engine->sound.waveEnabled);
    EXPECT_EQ(run.engine->input.textSpeedChoice, 0);

    // Speed 7 leaves the default 1 in place, but reading goes on: the drive name after it still
    // arrives, with 11 of its 40 characters.
    GameRun noSpeed = playWithEnvironment(environmentFile(0, 1, 7, 0, "", 1, std::string(40, 'd')));
    ASSERT_EQ(noSpeed.status, 0);
    EXPECT_EQ(noSpeed.engine->input.textSpeedChoice, 1) << "a speed the menu has not is ignored";
    EXPECT_EQ(noSpeed.engine->shell.cdDrive, std::string(11, 'd')) << "cut to its buffer";
}

// Having no file differs from having a short one: CD playback stays on here, while a missing field
// in a short file turns it off.
TEST(EnvironmentFile, WithoutAFileTheMenuKeepsItsDefaults) {
    GameRun run = runGameBody("end\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.engine->input.textSpeedChoice, 1);
    EXPECT_TRUE(run.engine->sound.waveEnabled);
    EXPECT_TRUE(run.engine->sound.cdEnabled);
}

}  // namespace
}  // namespace velkan::test
