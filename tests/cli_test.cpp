// The command line as authors' tools use it: the real binary, its exit
// status, standard error and output files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/script_keys.h"
#include "graphics/pixels/isa.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

// What one finished run left behind: its exit status, or -1 when the command did not exit
// normally, which matches none of the statuses the tests expect, and the whole text it wrote on
// standard error.
struct Outcome {
    int status;
    std::string stderrText;
};

// `environment`: assignments put before the command.
Outcome runVelkan(const GameDir& dir, const std::string& arguments,
                  const std::string& environment = "") {
    // The file lies in the game directory and `2>` truncates it at the start of each run, so a
    // test that runs the binary several times in one directory sees only the last run's messages.
    std::string errors = dir.path() + "/.stderr";
    // The line is split by the shell and nothing in it is quoted, so paths and arguments must not
    // hold blanks or shell characters. An empty `environment` leaves just a leading blank, which
    // the shell ignores.
    std::string command = environment + " " + std::string(VELKAN_BINARY) + " --headless " +
                          dir.path() + " " + arguments + " 2>" + errors;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit status: an exit with 2 arrives as an encoded
    // value that WEXITSTATUS turns back into 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read(".stderr")};
}

TEST(CommandLine, ErrorIsReportedOnStandardErrorWithExitStatusOne) {
    GameDir dir;
    // The script has no command after its start label, so running off its end is the error.
    dir.write("0.txt", "*define\ngame\n*start\n");
    Outcome outcome = runVelkan(dir, "");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.stderrText,
                ::testing::StartsWith(utf8("スクリプトエラー") + "\n" +
                                      utf8("ファイルの終端に達しました。") + "\n\n0.txt line:5\n"));
}

// Every path this processor has plays the game; a path it lacks, or a name
// of none, is refused before the game starts.
TEST(CommandLine, VelkanIsaForcesAPathTheProcessorHasAndRefusesOthers) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nmov %1,7\nend\n");
    const std::string vars = dir.path() + "/vars.json";
    for (Isa isa : kIsas) {
        SCOPED_TRACE(isaName(isa));
        // The directory is shared by all the paths, so a dump from the previous one has to go
        // first. Otherwise it could pass for this run's result, or make a refused run look as if
        // it had played.
        std::filesystem::remove(vars);
        const Outcome outcome =
            runVelkan(dir, "--dump-vars " + vars, "VELKAN_ISA=" + std::string(isaName(isa)));
        if (hasIsa(isa)) {
            EXPECT_EQ(outcome.status, 0) << outcome.stderrText;
            EXPECT_EQ(dir.read("vars.json"), "{\"numeric\":{\"1\":7},\"string\":{}}\n");
        } else {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_THAT(outcome.stderrText, HasSubstr("this processor has no"));
            EXPECT_FALSE(std::filesystem::exists(vars));
        }
    }
    const Outcome unknown = runVelkan(dir, "", "VELKAN_ISA=sse9");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.stderrText,
              "velkan: VELKAN_ISA=sse9 names no path; it is one of baseline, v2, avx2, avx512\n");
}

TEST(CommandLine, EndExitsWithZeroAndWritesTheVariables) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nend\n");
    Outcome outcome = runVelkan(dir, "--dump-vars " + dir.path() + "/vars.json");
    EXPECT_EQ(outcome.status, 0) << outcome.stderrText;
    EXPECT_EQ(outcome.stderrText, "");
    EXPECT_EQ(dir.read("vars.json"), "{\"numeric\":{},\"string\":{}}\n");
}

TEST(CommandLine, VariablesAreWrittenAfterAnErrorToo) {
    GameDir dir;
    // Both assignments stand before the unknown command, so they have taken effect when the run
    // fails, and the dump must hold exactly these two.
    dir.write("0.txt", "*define\ngame\n*start\nmov %5,42:mov $3,\"あ\"\nbad_command\n");
    Outcome outcome = runVelkan(dir, "--dump-vars " + dir.path() + "/vars.json");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(dir.read("vars.json"),
              "{\"numeric\":{\"5\":42},\"string\":{\"3\":\"" + utf8("あ") + "\"}}\n");
}

// The fixture uses every variable and control-flow command; each value of
// its expected dump follows from the commands' rules.
TEST(CommandLine, LanguageTourGivesTheVariablesItsCommandsPredict) {
    // The dump and the error text go to a second directory. The command is put together here
    // because runVelkan would write its .stderr among the game's own files.
    GameDir game(std::string(VELKAN_FIXTURES) + "/language_tour");
    GameDir out;
    std::string dump = out.path() + "/vars.json";
    std::string command = std::string(VELKAN_BINARY) + " --headless " + game.path() +
                          " --dump-vars " + dump + " 2>" + out.path() + "/stderr";
    EXPECT_EQ(std::system(command.c_str()), 0) << out.read("stderr");
    EXPECT_EQ(out.read("vars.json"), game.read("expected_vars.json"));
}

// Every request with its virtual time; names in UTF-8.
TEST(CommandLine, SoundLogRecordsEveryRequestWithItsTime) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nwave \"音.wav\"\nwait 250\nwavestop\nend\n");
    dir.write("音.wav", toneWave(1000));
    Outcome outcome = runVelkan(dir, "--sound-log " + dir.path() + "/s.log");
    ASSERT_EQ(outcome.status, 0) << outcome.stderrText;
    std::string log = dir.read("s.log");
    // The blank before the request and the line end after it pin the whole rest of the log line,
    // leaving only the time in front of it.
    size_t wave = log.find(" wave-play " + utf8("音.wav") + " 0\n");
    ASSERT_NE(wave, std::string::npos) << log;
    // Goes back to the start of the line that holds the match; stoll then reads the time and stops
    // at the blank. On the first line rfind finds nothing and gives npos, and npos + 1 wraps to 0,
    // the start of the log.
    int64_t start = std::stoll(log.substr(log.rfind('\n', wave) + 1));
    size_t stop = log.find(" wave-stop\n");
    ASSERT_NE(stop, std::string::npos) << log;
    int64_t end = std::stoll(log.substr(log.rfind('\n', stop) + 1));
    // Only the distance between the two requests is fixed by the script's `wait 250`. The absolute
    // times also hold whatever virtual time passed before the game's first command.
    EXPECT_EQ(end - start, 250);
    EXPECT_EQ(runVelkan(dir, "--sound-log " + dir.path() + "/no/such/dir/s.log").status, 2);
}

// Only with self-voicing on: each utterance after its virtual millisecond and a tab.
TEST(CommandLine, SpeechLogHoldsThePagesTextWhenSelfVoicingIsOn) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nこんにちは@\nend\n");
    const std::string log = " --autoclick --speech-log " + dir.path() + "/s.log";
    // The silent run comes first, so the empty log it must give cannot be confused with text left
    // by the speaking run in the same file.
    for (bool selfVoicing : {false, true}) {
        Outcome outcome = runVelkan(dir, log + (selfVoicing ? " --self-voicing" : ""));
        ASSERT_EQ(outcome.status, 0) << outcome.stderrText;
        const std::string spoken = dir.read("s.log");
        if (!selfVoicing) {
            EXPECT_EQ(spoken, "");
            continue;
        }
        const size_t tab = spoken.find('\t');
        ASSERT_NE(tab, std::string::npos) << spoken;
        // Needed beside the next check: with nothing before the tab, the search for a non-digit in
        // an empty string would also give npos and pass.
        EXPECT_GT(tab, 0u);
        EXPECT_EQ(spoken.substr(0, tab).find_first_not_of("0123456789"), std::string::npos);
        // Compares everything from the tab to the end of the log, so a second utterance would fail
        // as well as a wrong one.
        EXPECT_EQ(spoken.substr(tab), "\t" + utf8("こんにちは") + "\n");
    }
    EXPECT_EQ(runVelkan(dir, "--speech-log " + dir.path() + "/no/such/dir/s.log").status, 2);
}

// Without input a game stays at its first wait until the idle limit; with
// --autoclick it plays through its click and page waits to the end.
TEST(CommandLine, AutoclickAnswersEveryClickAndPageWait) {
    GameDir dir;
    // Three waits stand before the assignment: the two in the text line and `click`. Variable 1
    // becomes 7 only if all of them are answered.
    dir.write("0.txt", "*define\ngame\n*start\nあ@い\\\nclick\nmov %1,7\nend\n");
    for (bool autoclick : {false, true}) {
        std::string options = "--idle-ms 1000 --dump-vars " + dir.path() + "/vars.json";
        Outcome outcome = runVelkan(dir, options + (autoclick ? " --autoclick" : ""));
        EXPECT_EQ(outcome.status, 0) << outcome.stderrText;
        // One comparison for both runs: the assignment must be in the dump with --autoclick and
        // must be missing without it. The status is 0 either way, since stopping at the idle limit
        // is no error.
        EXPECT_EQ(dir.read("vars.json").find("\"1\":7") != std::string::npos, autoclick);
    }
}

TEST(CommandLine, BadInputScriptIsAUsageError) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nend\n");
    dir.write("input.txt", "click\nfly away\n");
    Outcome outcome = runVelkan(dir, "--input " + dir.path() + "/input.txt");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.stderrText, HasSubstr("input script line 2"));
}

TEST(CommandLine, ScrambledScriptMadeByTheToolRunsAndUnscramblesBack) {
    for (const char* name : {"velkorn.dat", "velk_sec.dat"}) {
        GameDir dir;
        const std::string script = "*define\ngame\n*start\n;comment\nend\n";
        dir.write("plain.txt", script);
        std::string scramble = std::string(VELKAN_SCRAMBLER) + " " + dir.path() + "/plain.txt " +
                               dir.path() + "/" + name;
        ASSERT_EQ(std::system(scramble.c_str()), 0);
        // Without this, a tool that merely copied its input would pass both the round trip and the
        // run.
        EXPECT_NE(dir.read(name), script);
        // The same command without any option undoes the scrambling, so applying the tool twice
        // has to give back the first file byte for byte.
        std::string back = std::string(VELKAN_SCRAMBLER) + " " + dir.path() + "/" + name + " " +
                           dir.path() + "/back.txt";
        ASSERT_EQ(std::system(back.c_str()), 0);
        EXPECT_EQ(dir.read("back.txt"), script);
        // Leaves the scrambled file as the only script in the directory, so the run below cannot
        // succeed by reading a plain one.
        std::system(("rm " + dir.path() + "/plain.txt " + dir.path() + "/back.txt").c_str());
        EXPECT_EQ(runVelkan(dir, "").status, 0) << name;
    }
}

TEST(CommandLine, ScreenshotIsWrittenAtTheEndAndAfterAnError) {
    struct Case {
        const char* script;
        int status;
        int width;
        int height;
    } cases[] = {
        {";mode800\n*define\ngame\n*start\nend\n", 0, 800, 600},
        {"*define\ngame\n*start\nnosuchcommand\n", 1, 640, 480},
        {"*define\n", 1, 640, 480},  // ends before the screen exists
    };
    for (const Case& c : cases) {
        GameDir dir;
        dir.write("0.txt", c.script);
        Outcome outcome = runVelkan(dir, "--screenshot " + dir.path() + "/shot.png");
        EXPECT_EQ(outcome.status, c.status) << c.script << outcome.stderrText;
        RgbImage shot = readPng(dir.path() + "/shot.png");
        EXPECT_EQ(shot.width, c.width) << c.script;
        EXPECT_EQ(shot.height, c.height) << c.script;
        // A black picture is all zero bytes, three to a pixel: 640 x 480 gives 921,600 of them.
        // Comparing the whole vector checks the size of the data as well as the colour.
        EXPECT_EQ(shot.rgb, std::vector<uint8_t>(size_t(c.width) * c.height * 3, 0)) << c.script;
    }
}

TEST(CommandLine, UnwritableScreenshotIsAFailure) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nend\n");
    Outcome outcome = runVelkan(dir, "--screenshot " + dir.path() + "/missing/shot.png");
    // The game itself ended well, so the 1 comes from the screenshot alone. An unwritable sound or
    // speech log gives 2 instead.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.stderrText, HasSubstr("cannot write"));
}

// A run that stops waiting for input says so, in one line.
TEST(CommandLine, TheIdleRuleSaysItStoppedTheRun) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nclick\nend\n");
    Outcome outcome = runVelkan(dir, "--idle-ms 100");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.stderrText, ::testing::StartsWith("velkan: stopped at "));
    EXPECT_THAT(outcome.stderrText, ::testing::HasSubstr("--idle-ms 100"));
    // Counting line ends shows that the message is a single, finished line with nothing printed
    // after it.
    EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1);
}

TEST(CommandLine, AHeadlessRunStartsProgramsOnlyWithAllowPrograms) {
    GameDir dir;
    // The program leaves its mark under a relative name, so the checks below also depend on its
    // being started in the game directory.
    writeProgram(dir, "mark.sh", "touch marked\n");
    dir.write("0.txt", std::string(kEmptyDefinitions) + "winexec \"mark.sh\",1\nend\n");
    // The refused run has to come first, because the mark made by the allowed one would stay in
    // the directory. A refusal does not stop the script: it goes on to `end` and exits with 0.
    Outcome refused = runVelkan(dir, "");
    EXPECT_EQ(refused.status, 0);
    EXPECT_THAT(refused.stderrText, HasSubstr("--allow-programs"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/marked"));
    Outcome allowed = runVelkan(dir, "--allow-programs");
    EXPECT_EQ(allowed.status, 0);
    EXPECT_EQ(allowed.stderrText, "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/marked"));
}

TEST(CommandLine, ProportionalLaysHalfWidthTextOutByItsWidths) {
    GameDir dir;
    dir.write("0.txt", std::string(kEmptyDefinitions) + "\"iiii/\ngetcursorpos %1,%2\nend\n");
    auto cursorX = [&dir](const std::string& option) {
        Outcome outcome = runVelkan(dir, option + " --dump-vars " + dir.path() + "/vars.json");
        EXPECT_EQ(outcome.status, 0) << outcome.stderrText;
        std::string vars = dir.read("vars.json");
        // Skips the four characters of `"1":` and lets stoi stop at the first character after the
        // number. If the variable were missing, npos + 4 would wrap to 3 and stoi would throw on
        // the letters there, failing the test.
        return std::stoi(vars.substr(vars.find("\"1\":") + 4));
    };
    EXPECT_EQ(cursorX(""), 8 + 3 * 26);
    // Without the option the cursor stands at 8 + 78 = 86. Here only a smaller value is asked for,
    // not an exact one.
    EXPECT_LT(cursorX("--proportional"), 8 + 3 * 26);
}

TEST(CommandLine, WithoutADisplayTheWindowIsRefusedWithAHint) {
    GameDir dir;
    dir.write("0.txt", std::string(kEmptyDefinitions) + "end\n");
    // runVelkan always passes --headless, so the command is built here without it. `env -u` drops
    // the variables for this one process and leaves the test's own environment alone.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                          std::string(VELKAN_BINARY) + " " + dir.path() + " 2>" + dir.path() +
                          "/.stderr";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    std::string errors = dir.read(".stderr");
    if (errors.find("desktop host") != std::string::npos) return;  // a build without Qt
    EXPECT_THAT(errors, HasSubstr("no display found"));
    EXPECT_THAT(errors, HasSubstr("--headless"));
}

// Each moment shows what the window showed then; a moment the run never
// reaches is said, and a malformed one refused.
TEST(CommandLine, ScreenshotsAtChosenMoments) {
    GameDir dir;
    dir.write("0.txt",
              "*define\ngame\n*start\nbg white,1\nwait 1000\nbg #ff0000,1\nwait 1000\nend\n");
    const std::string at = " --screenshot-at ";
    Outcome outcome =
        runVelkan(dir, at + "2000:" + dir.path() + "/red.png" + at + "1000:" + dir.path() +
                           "/white.png" + at + "90000:" + dir.path() + "/never.png");
    EXPECT_EQ(outcome.status, 0) << outcome.stderrText;
    EXPECT_THAT(outcome.stderrText, HasSubstr("90000"));
    auto firstPixel = [&](const char* name) {
        RgbImage shot = readPng(dir.path() + "/" + name);
        // The top left pixel, with red first, unlike the blue-first order of window pixels in the
        // other tests.
        return std::vector<uint8_t>(shot.rgb.begin(), shot.rgb.begin() + 3);
    };
    EXPECT_EQ(firstPixel("white.png"), (std::vector<uint8_t>{255, 255, 255}));
    EXPECT_EQ(firstPixel("red.png"), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/never.png"));
    // In turn: no moment at all, a moment that is no number, no file name, and a negative moment.
    for (const char* bad : {"shot.png", "x:shot.png", "500:", "-1:shot.png"}) {
        EXPECT_EQ(runVelkan(dir, at + bad).status, 2) << bad;
    }
}

// The parser says what is wrong; the status is the documented one.
TEST(CommandLine, UnknownOptionsAndBadValuesAreUsageErrors) {
    GameDir dir;
    dir.write("0.txt", std::string(kEmptyDefinitions) + "end\n");
    struct Case {
        const char* arguments;
        const char* named;  // what the message must name
    };
    // The last case works because runVelkan puts only the redirection after the arguments. The
    // shell takes that away, and the option is left without its value.
    for (const Case& bad : std::vector<Case>{{"--no-such-option", "--no-such-option"},
                                             {"--max-ms soon", "soon"},
                                             {"second_game_dir", "second_game_dir"},
                                             {"--dump-vars", "--dump-vars"}}) {
        Outcome outcome = runVelkan(dir, bad.arguments);
        EXPECT_EQ(outcome.status, 2) << bad.arguments;
        EXPECT_THAT(outcome.stderrText, HasSubstr(bad.named)) << bad.arguments;
    }
}

TEST(CommandLine, VersionIsPrintedOnStandardOutput) {
    GameDir dir;
    const std::string command =
        std::string(VELKAN_BINARY) + " --version >" + dir.path() + "/out 2>&1";
    // Both streams go to the same file, so the exact comparison below also fails on any extra line
    // from either.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dir.read("out"), "velkan " VELKAN_VERSION "\n");
}

// A headless run of a game that never ends, its temporary directory made
// under `tmp`; returns once the game has reached its loop, which it shows by
// its first save.
pid_t startEndlessGame(const GameDir& dir, const std::string& tmp, const std::string& loop) {
    // The save stands after the assignment and just before the loop. Once save1.dat exists,
    // variable 1 is already 7 and a signal will meet the game in or at its loop.
    dir.write("0.txt", "*define\nlabellog\ngame\n*start\nmov %1,7\nsavegame 1\n*loop\n" + loop);
    std::filesystem::create_directory(tmp);
    const std::string vars = dir.path() + "/vars.json";
    // The binary is executed directly rather than through a shell, so the returned pid is the
    // game's own and signals reach it. If execl fails, the child leaves with 127 at once instead
    // of going on as a second copy of the test.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::execl(VELKAN_BINARY, "velkan", "--headless", dir.path().c_str(), "--dump-vars",
                vars.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    constexpr int kPollMicros = 10000;
    constexpr int kMostPolls = 3000;  // half a minute for a start that takes milliseconds
    // Also ends when the polls run out, so the caller has to check that the file exists before
    // relying on the game having started.
    for (int i = 0; i < kMostPolls && !std::filesystem::exists(dir.path() + "/save1.dat"); ++i)
        ::usleep(kPollMicros);
    return pid;
}

// The raw wait status, or none when the process had not ended in half a
// minute; it is killed then, so that a run that ignores signals fails.
std::optional<int> waitForEnd(pid_t pid) {
    constexpr int kPollMicros = 10000;
    constexpr int kMostPolls = 3000;
    for (int i = 0; i < kMostPolls; ++i) {
        int raw = 0;
        // With WNOHANG the call gives 0 while the process still runs and its pid once it has
        // ended, which also reaps it. The caller must not wait for that pid again.
        if (::waitpid(pid, &raw, WNOHANG) == pid) return raw;
        ::usleep(kPollMicros);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Terminal and session signals close the game as its window would, without
// the question, whether it waits or loops without ever waiting: files are
// written as at `end` and nothing is left behind.
TEST(CommandLine, CloseSignalsEndTheRunInOrder) {
    for (const char* loop : {"wait 100\ngoto *loop\n", "add %0,1\ngoto *loop\n"}) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(loop) + " signal " + std::to_string(signal));
            GameDir dir;
            const std::string tmp = dir.path() + "/tmp";
            pid_t pid = startEndlessGame(dir, tmp, loop);
            ASSERT_TRUE(std::filesystem::exists(dir.path() + "/save1.dat"));
            ::kill(pid, signal);
            auto raw = waitForEnd(pid);
            ASSERT_TRUE(raw) << "still running";
            // The default action of all three signals is to kill the process, which would make
            // this false. A normal exit shows that the game handled the signal itself.
            ASSERT_TRUE(WIFEXITED(*raw));
            EXPECT_EQ(WEXITSTATUS(*raw), 0);
            // The game was given this directory as TMPDIR, so anything it failed to remove on
            // closing would still be here.
            EXPECT_TRUE(std::filesystem::is_empty(tmp));
            EXPECT_THAT(dir.read("vars.json"), HasSubstr("\"1\":7"));
            EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Velkllog.dat"));
        }
    }
}

}  // namespace
}  // namespace velkan::test
