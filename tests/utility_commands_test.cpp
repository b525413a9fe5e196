// The commands that reach outside the game: version, date and time, INI and
// registry values, files, programs, message boxes, the title and the cursor.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "graphics/codecs/cursor_decoder.h"
#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

// Writes the body as the game's script and runs it. The body must end with a newline, or the
// closing end would join its last command. Other files in the directory stay, so a test can
// prepare them first and play several times.
GameRun play(const GameDir& dir, const std::string& body) {
    dir.write("0.txt", std::string(kEmptyDefinitions) + body + "end\n");
    return runGame(dir);
}

TEST(Getversion, GivesTheVersionWithinTheVariablesLimits) {
    GameRun plain = runGameBody("getversion %5\nend\n");
    EXPECT_EQ(plain.engine->vars.numeric[5], 192);
    // intlimit belongs in the define block, so this script is written out in full. The limit of 0
    // to 100 cuts 192 down to 100.
    GameRun limited = runScript("*define\nintlimit 5,0,100\ngame\n*start\ngetversion %5\nend\n");
    EXPECT_EQ(limited.engine->vars.numeric[5], 100);
}

TEST(DateAndTime, GiveTheLocalDateAndTimeInTwoDigits) {
    auto localNow = [] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    };
    // The clock is read before and after the run, since it may tick in between. The game's time
    // has to lie between the two readings.
    std::tm before = localNow();
    // The spaces around the commas of time are deliberate: they must be accepted.
    GameRun run = runGameBody("date %1,%2,%3\ntime %4, %5 ,%6\nend\n");
    std::tm after = localNow();
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& v = run.engine->vars.numeric;
    // A run across midnight could give either day, so the date is compared only when both readings
    // agree on it.
    if (before.tm_mday == after.tm_mday) {
        // tm_year counts from 1900, so 2025 is 125 and gives 25. tm_mon counts from 0, hence the 1
        // added below.
        EXPECT_EQ(v[1], before.tm_year % 100);
        EXPECT_EQ(v[2], before.tm_mon + 1);
        EXPECT_EQ(v[3], before.tm_mday);
    }
    // Seconds since midnight make the three values one number to compare: 13:05:09 is 46800 + 300
    // + 9 = 47109.
    int seconds = v[4] * 3600 + v[5] * 60 + v[6];
    EXPECT_GE(seconds, before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec);
    EXPECT_LE(seconds, after.tm_hour * 3600 + after.tm_min * 60 + after.tm_sec);
}

TEST(UtilityCommands, MalformedArgumentsAreReported) {
    const std::string start(kEmptyDefinitions);
    const std::string comma = "コンマが必要なところにコンマが有りません。";
    // Each row gives a name, a script, the title of the error and its message. A string variable
    // is refused like a plain number where a number variable is needed. A bad third argument of
    // date or time is expected to give the same message as a bad second one.
    expectFatalErrors({
        {"getversion of a number", start + "getversion 5\n", "構文エラー",
         "getversionの第一引数は数字変数です。"},
        {"date first", start + "date $1,%2,%3\n", "構文エラー", "dateの第一引数は数字変数です。"},
        {"date second", start + "date %1,2,%3\n", "構文エラー", "dateの第ニ引数は数字変数です。"},
        {"date third", start + "date %1,%2,3\n", "構文エラー", "dateの第ニ引数は数字変数です。"},
        {"date comma", start + "date %1 %2,%3\n", "構文エラー", comma},
        {"time first", start + "time 1,%2,%3\n", "構文エラー", "timeの第一引数は数字変数です。"},
        {"time third", start + "time %1,%2,$3\n", "構文エラー", "timeの第ニ引数は数字変数です。"},
        {"time comma", start + "time %1,%2 %3\n", "構文エラー", comma},
        {"getreg", start + "getreg %1,\"k\",\"v\"\n", "構文エラー",
         "getregの第一引数は文字変数です。"},
        {"getini", start + "getini 1,\"a.ini\",\"s\",\"k\"\n", "構文エラー",
         "getiniの第一引数は文字変数です。"},
        {"winexec comma", start + "winexec \"true\" 1\n", "構文エラー", comma},
        {"mousecursor word", start + "mousecursor on\n", "エラー",
         "mousecursorのパラメータは、offかファイル名です。"},
        {"mousecursor missing file", start + "mousecursor \"none.cur\"\n", "エラー",
         "カーソルファイルが見つかりません。"},
    });
}

TEST(Getreg, GivesTheEmptyString) {
    // The variable starts as "old", so a getreg that left it alone would fail the check.
    GameRun run = runGameBody("mov $1,\"old\"\ngetreg $1,\"Software\\Game\",\"Path\"\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.strings[1], "");
}

TEST(Getini, ReadsAValueOfAFileInTheGameDirectory) {
    GameDir dir;
    std::filesystem::create_directory(dir.path() + "/conf");
    // Sections, keys and file names match without regard to case. The name in [Other] must not be
    // taken for the one in [Main], and of two equal keys the first wins, so NAME gives Alice and
    // not second. Spaces around a bare value are dropped, while quotes are removed and keep the
    // spaces inside them.
    dir.write("conf/Game.INI",
              "; settings\r\n"
              "[Other]\r\nname=wrong\r\n"
              "[Main]\r\n"
              "  Name =  Alice  \r\n"
              "quoted=\"  two words \"\r\n"
              "empty=\r\n"
              "name=second\r\n");
    struct Case {
        const char* arguments;
        const char* value;
    };
    // A missing key, section or file is no error: the script goes on and the variable is emptied,
    // which the "old" set before each getini makes visible.
    const std::vector<Case> cases = {
        {"\"conf\\game.ini\",\"main\",\"NAME\"", "Alice"},
        {"\"conf\\game.ini\",\"Main\",\"quoted\"", "  two words "},
        {"\"conf\\game.ini\",\"Main\",\"empty\"", ""},
        {"\"conf\\game.ini\",\"Main\",\"missing\"", ""},
        {"\"conf\\game.ini\",\"Nowhere\",\"name\"", ""},
        {"\"conf\\absent.ini\",\"Main\",\"name\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        GameRun run = play(dir, "mov $1,\"old\"\ngetini $1," + std::string(c.arguments) + "\n");
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.engine->vars.strings[1], c.value);
    }
}

TEST(FileCommands, CreateAndRemoveFilesOfTheGameDirectory) {
    GameDir dir;
    std::filesystem::create_directory(dir.path() + "/Save");
    dir.write("full.txt", "contents");
    dir.write("Save/Old.dat", "x");
    GameRun run =
        play(dir,
             "filecreate \"new.txt\"\nfilecreate \"FULL.TXT\"\nfilecreate \"save\\flag\"\n"
             "fileremove \"save\\old.dat\"\nfileremove \"never.txt\"\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(dir.read("new.txt"), "");
    EXPECT_EQ(dir.read("full.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Save/flag"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Save/Old.dat"));
}

TEST(FileCommands, NamesLeavingTheGameDirectoryAreRefusedWithAWarning) {
    GameDir outer;
    // The game gets a subdirectory, so that victim.txt lies just outside it and a name that climbs
    // one level would reach it.
    std::filesystem::create_directory(outer.path() + "/game");
    outer.write("victim.txt", "keep");
    const std::vector<std::string> names = {
        "..\\victim.txt",
        "../victim.txt",
        "sub\\..\\..\\victim.txt",
        outer.path() + "/victim.txt",
        "\\victim.txt",
        "C:\\victim.txt",
        "",
    };
    for (const std::string& name : names) {
        // The loop variable is a std::string, not a const char*, so that the + below joins text.
        for (const std::string command : {"filecreate", "fileremove"}) {
            SCOPED_TRACE(command + " " + name);
            outer.write("game/0.txt",
                        std::string(kEmptyDefinitions) + command + " \"" + name + "\"\nend\n");
            // The engine is built here instead of through play, so that the capture covers just
            // the run of the script.
            TestEngine t(outer.path() + "/game");
            ::testing::internal::CaptureStderr();
            int status = runProgram(*t.engine);
            std::string warnings = ::testing::internal::GetCapturedStderr();
            // A refused name gives a warning and the script runs on to its normal end.
            EXPECT_EQ(status, 0);
            EXPECT_THAT(warnings, HasSubstr(command + ": \""));
            EXPECT_THAT(warnings, HasSubstr("outside the game directory"));
            // Checked after each command, so neither emptying nor removing the file goes
            // unnoticed.
            EXPECT_EQ(outer.read("victim.txt"), "keep");
        }
    }
}

TEST(FileCommands, NamesThatClimbBackInsideAreKept) {
    GameDir dir;
    std::filesystem::create_directory(dir.path() + "/sub");
    // The path is judged by where it ends: sub\..\made.txt comes out as made.txt in the game
    // directory, so having .. in it is no reason to refuse.
    GameRun run = play(dir, "filecreate \"sub\\..\\made.txt\"\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/made.txt"));
}

// Like play, but with the options from programsAllowed(), which the winexec tests run under.
GameRun playAllowingPrograms(const GameDir& dir, const std::string& body) {
    dir.write("0.txt", std::string(kEmptyDefinitions) + body + "end\n");
    return runGame(dir, programsAllowed());
}

TEST(Winexec, StartsTheProgramInTheGameDirectoryWithoutAShell) {
    GameDir dir;
    writeProgram(dir, "make.sh", "echo \"$1\" > made.txt\n");
    // The text after the first space reaches the program as a plain argument. The second call
    // passes >pwned;touch as $1 and overwrites the word written by the first. A shell would have
    // made a file pwned instead. Both calls wait, so they run in order and made.txt is complete
    // when it is read.
    GameRun run = playAllowingPrograms(dir,
                                       "winexec \"MAKE.SH word\",1\n"
                                       "winexec \"make.sh >pwned;touch\",1\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(dir.read("made.txt"), ">pwned;touch\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/pwned"));
}

TEST(Winexec, WaitsForTheProgramOnlyWhenAsked) {
    // The monotonic clock does not jump when the system time is set, so the difference below is a
    // real duration.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    GameDir dir;
    // The marks tell whether the run outlived the program, whatever the load.
    writeProgram(dir, "nap.sh", "sleep 1\ntouch napped\n");
    // Twenty seconds is far longer than the run should take, so the mark can't be there yet when
    // it is looked for.
    writeProgram(dir, "long_nap.sh", "sleep 20\ntouch long_napped\n");
    // Hides the play function above within this test. It also requires status 0, so a program that
    // fails to start must not stop the game.
    auto play = [&](const std::string& body) {
        GameRun run = playAllowingPrograms(dir, body);
        EXPECT_EQ(run.status, 0) << run.messages;
    };
    play("winexec \"nap.sh\",1\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/napped")) << "waited for its end";
    play("winexec \"long_nap.sh\",0\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/long_napped")) << "did not wait";
    // A program that cannot be started ends the wait at once.
    dir.write("plain.txt", "not a program");
    double start = now();
    play("winexec \"plain.txt\",1\n");
    // The bound is wide on purpose: it tells an ended wait from a hanging one, not a fast start
    // from a slow one.
    EXPECT_LT(now() - start, 10.0);
}

TEST(Mesbox, ShowsTheBoxWithTimerOneQuiet) {
    GameRun run = runGameBody("mesbox \"本文\",\"題名\"\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    // The command gives the text first and the title second, while the message has the title
    // first.
    EXPECT_THAT(run.messages, HasSubstr(utf8("題名") + "\n" + utf8("本文") + "\n"));
    // Read after the run, so this says that timer one is going again once the box is closed.
    EXPECT_TRUE(run.engine->shell.timer1Running);
}

TEST(Caption, SetsTheWindowTitle) {
    GameRun run = runGameBody("caption \"題名\"\nend\n");
    // The title is compared without utf8(), unlike the messages.
    EXPECT_EQ(run.host->title(), "題名");
}

// A .cur file: one 32-bit image, alpha given, hot spot (hotX, hotY).
std::string cursorFile(int side, uint32_t argb, int hotX, int hotY) {
    // Writes the low byte first, as the format needs: 0x1234 becomes 34 12. le32 writes its low
    // half first for the same reason.
    auto le16 = [](std::string& s, uint32_t v) { s += char(v & 255), s += char(v >> 8 & 255); };
    auto le32 = [&](std::string& s, uint32_t v) { le16(s, v & 0xFFFF), le16(s, v >> 16); };
    std::string image;
    // The bitmap header: its own size, width, height, planes and bits per pixel. The height is
    // doubled because it counts the rows of the colour image and of the mask after it.
    le32(image, 40), le32(image, side), le32(image, side * 2), le16(image, 1), le16(image, 32);
    // Six zero fields of four bytes fill the header up from 16 to its 40 bytes.
    for (int i = 0; i < 6; ++i) le32(image, 0);
    for (int i = 0; i < side * side; ++i) le32(image, i == 0 ? 0 : argb);  // bottom-left clear
    // The AND mask has one bit per pixel and rows padded to four bytes. For a side of 32 that is 4
    // x 32 = 128 bytes, all clear.
    image += std::string(size_t((side + 31) / 32 * 4 * side), '\0');
    std::string file;
    le16(file, 0), le16(file, 2), le16(file, 1);
    file += char(side), file += char(side), file += '\0', file += '\0';
    // The image starts at byte 22, after the 6-byte file header and this one 16-byte entry.
    le16(file, hotX), le16(file, hotY), le32(file, uint32_t(image.size())), le32(file, 22);
    return file + image;
}

std::string riffChunk(const std::string& tag, const std::string& body) {
    std::string chunk = tag;
    uint32_t size = uint32_t(body.size());
    for (int i = 0; i < 4; ++i) chunk += char(size >> (8 * i) & 255);
    chunk += body;
    // Chunks start at even offsets, so an odd body gets a filler byte that the size leaves out:
    // five bytes are stored as six with size 5.
    if (body.size() & 1) chunk += '\0';
    return chunk;
}

TEST(CursorFiles, DecodeFramesHotSpotsAndTimes) {
    std::string cur = cursorFile(32, 0xFF336699, 3, 4);
    auto single =
        decodeCursorFile(std::span(reinterpret_cast<const uint8_t*>(cur.data()), cur.size()));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->frames.size(), 1u);
    const CursorFrame& frame = single->frames[0];
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(frame.hotX, 3);
    EXPECT_EQ(frame.hotY, 4);
    // The file stores rows from the bottom up and the decoder returns them from the top down, so
    // index 0 is the top left and 31 * 32 the bottom left.
    EXPECT_EQ(frame.pixels[0], 0xFF336699u);
    EXPECT_EQ(frame.pixels[31 * 32], 0u) << "the first stored pixel is the bottom-left one";

    // Without alpha the AND mask decides: its set bits are clear pixels.
    std::string masked = cursorFile(32, 0x00336699, 0, 0);
    // The last four bytes are the mask row stored last, which is the top one, and the high bit of
    // its first byte is the leftmost pixel.
    masked[masked.size() - 4] = char(0x80);  // the top row's first pixel, stored last
    auto fromMask =
        decodeCursorFile(std::span(reinterpret_cast<const uint8_t*>(masked.data()), masked.size()));
    ASSERT_TRUE(fromMask);
    EXPECT_EQ(fromMask->frames[0].pixels[0], 0u);
    EXPECT_EQ(fromMask->frames[0].pixels[1], 0xFF336699u);
    // With alpha 0 throughout, pixels that the mask leaves visible become opaque. Column 1 is
    // taken because column 0 of this row was stored as zero.
    EXPECT_EQ(fromMask->frames[0].pixels[31 * 32 + 1], 0xFF336699u);

    // Two frames shown as three steps, 6 and 12 jiffies.
    std::string anih(36, '\0');
    // Byte 28 holds the default time of a step, which the rate chunk below replaces step by step.
    // The header's counts stay zero, yet three steps are expected.
    anih[28] = 6;
    std::string frames = "fram" + riffChunk("icon", cursorFile(32, 0xFF0000FF, 0, 0)) +
                         riffChunk("icon", cursorFile(32, 0xFFFF0000, 1, 1));
    // Three 32-bit numbers, 1, 0, 1: the second image, the first, then the second again. The
    // length is given because the text would otherwise end at its first zero byte.
    std::string seq = std::string("\1\0\0\0\0\0\0\0\1\0\0\0", 12);
    // \14 is octal for 12, so the steps last 6, 12 and 6 jiffies.
    std::string rate = std::string("\6\0\0\0\14\0\0\0\6\0\0\0", 12);
    std::string body = "ACON" + riffChunk("anih", anih) + riffChunk("rate", rate) +
                       riffChunk("seq ", seq) + riffChunk("LIST", frames);
    std::string ani = riffChunk("RIFF", body);
    auto animated =
        decodeCursorFile(std::span(reinterpret_cast<const uint8_t*>(ani.data()), ani.size()));
    ASSERT_TRUE(animated);
    ASSERT_EQ(animated->frames.size(), 3u);
    EXPECT_EQ(animated->frames[0].pixels[1], 0xFFFF0000u);
    EXPECT_EQ(animated->frames[1].pixels[1], 0xFF0000FFu);
    // 1000 / 60 is a whole-number division giving 16, so 6 jiffies are 96 ms and 12 are 192 ms.
    EXPECT_EQ(animated->frames[0].durationMs, 6u * (1000 / 60));
    EXPECT_EQ(animated->frames[1].durationMs, 12u * (1000 / 60));

    // Cut short or not a cursor at all: nothing, and no crash.
    for (size_t length : {size_t(0), size_t(6), size_t(30), cur.size() - 1}) {
        auto cut =
            decodeCursorFile(std::span(reinterpret_cast<const uint8_t*>(cur.data()), length));
        EXPECT_FALSE(cut) << length;
    }
    // Results are not checked, since some cuts may still hold usable frames. Steps of 7 make the
    // cuts fall at each offset within a four-byte field.
    for (size_t length = 0; length < ani.size(); length += 7) {
        decodeCursorFile(std::span(reinterpret_cast<const uint8_t*>(ani.data()), length));
    }
}

TEST(Mousecursor, ShowsTheGamesCursorUntilOff) {
    GameDir dir;
    dir.write("hand.cur", cursorFile(32, 0xFF000000, 0, 0));
    GameRun shown = play(dir, "mousecursor \"HAND.CUR\"\n");
    ASSERT_EQ(shown.status, 0) << shown.messages;
    EXPECT_TRUE(shown.host->customCursorShown());
    // The engine's own flag must agree with what the host shows.
    EXPECT_TRUE(shown.engine->shell.customCursor);
    GameRun off = play(dir, "mousecursor \"hand.cur\"\nmousecursor off\n");
    EXPECT_FALSE(off.host->customCursorShown());
    // A file that is no cursor leaves the arrow.
    dir.write("text.cur", "not a cursor");
    GameRun broken = play(dir, "mousecursor \"text.cur\"\n");
    // A broken cursor file lets the script go on, whereas a missing one is a fatal error.
    EXPECT_EQ(broken.status, 0);
    EXPECT_FALSE(broken.host->customCursorShown());
}

}  // namespace
}  // namespace velkan::test
