// What a game remembers across runs: read marks, the label log, the file log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/name_log.h"
#include "persist/log_files.h"
#include "persist/read_marks.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first run takes the way through *first and logs *seen; a second run
// sees that label and goes through *second instead.
constexpr const char* kTwoWays =
    "*define\nkidokuskip\nlabellog\ngame\n*start\n"
    "if lchk *seen goto *second\n"
    "*first\nmov %0,1\ngoto *seen\n"
    "*second\nmov %0,2\nend\n"
    "*seen\nend\n"
    "*never\nmov %0,3\nend\n";

// Gives the byte offset of the first occurrence of `text` in the loaded script, the unit the
// script cursor uses. A text that does not occur gives npos, which the cast turns into -1.
int32_t offsetOf(const Engine& engine, const std::string& text) {
    return int32_t(engine.script.text.find(text));
}

// Both runs share one directory, so the second loads what the first stored. At first *seen is not
// in the log, the `if` fails and %0 becomes 1; the next run finds the label, jumps to *second and
// sets 2.
TEST(ReadMarks, SurviveARunAndTellReadTextFromNew) {
    GameDir dir;
    dir.write("0.txt", kTwoWays);
    GameRun first = runGame(dir);
    ASSERT_EQ(first.status, 0) << first.messages;
    EXPECT_EQ(first.engine->vars.numeric[0], 1);
    const std::string marks = dir.read("kidoku.dat");
    // One bit stands for one script byte, rounded down to whole bytes: a script of 100 bytes would
    // give a file of 12, and its last 4 offsets have no mark.
    EXPECT_EQ(marks.size(), size_t(first.engine->script.scriptLength / 8));

    GameRun second = runGame(dir);
    ASSERT_EQ(second.status, 0) << second.messages;
    const Engine& e = *second.engine;
    EXPECT_EQ(e.vars.numeric[0], 2);
    EXPECT_TRUE(isRead(e, offsetOf(e, "mov %0,1")));  // reached in the first run only
    EXPECT_TRUE(isRead(e, offsetOf(e, "mov %0,2")));
    EXPECT_FALSE(isRead(e, offsetOf(e, "mov %0,3")));
    EXPECT_FALSE(isRead(e, e.script.scriptLength));  // the last partial byte has no bits
}

TEST(ReadMarks, SkipModeMayStartOnlyOnReadText) {
    GameRun run = runScript(kTwoWays);
    Engine& e = *run.engine;
    e.script.scriptCursor = offsetOf(e, "mov %0,1");
    EXPECT_TRUE(skipModeMayStart(e));
    e.script.scriptCursor = offsetOf(e, "mov %0,3");
    EXPECT_FALSE(skipModeMayStart(e));

    // With an empty mark table the limit is lifted: the unread offset refused just above is now
    // accepted.
    e.persist.readMarks.clear();  // a game without `kidokuskip`
    EXPECT_TRUE(skipModeMayStart(e));
}

TEST(ReadMarks, FileOfAnotherSizeFillsWhatItCan) {
    GameDir dir;
    dir.write("0.txt", "*define\nkidokuskip\ngame\n*start\nend\n");
    // One byte for a longer script covers offsets 0 to 7 and leaves the rest of the marks without
    // data.
    dir.write("kidoku.dat", "\xff");
    GameRun shortFile = runGame(dir);
    ASSERT_EQ(shortFile.status, 0) << shortFile.messages;
    const size_t size = size_t(shortFile.engine->script.scriptLength / 8);
    EXPECT_EQ(uint8_t(dir.read("kidoku.dat")[0]), 0xff);

    // Three times too long: the surplus must not reach the file written at the end.
    dir.write("kidoku.dat", std::string(size * 3, '\x01'));
    GameRun longFile = runGame(dir);
    ASSERT_EQ(longFile.status, 0) << longFile.messages;
    const std::string written = dir.read("kidoku.dat");
    EXPECT_EQ(written.size(), size);
    EXPECT_EQ(written[0], '\x01');  // offsets 0-7 never run: as the file had them
}

TEST(ReadMarks, NotKeptWithoutKidokuskip) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_THAT(run.engine->persist.readMarks, IsEmpty());
    EXPECT_EQ(dir.read("kidoku.dat"), "");
}

TEST(LabelLog, WrittenScrambledAndReadByTheNextRun) {
    GameDir dir;
    dir.write("0.txt", kTwoWays);
    ASSERT_EQ(runGame(dir).status, 0);
    // Names stand in order of first arrival and in upper case. SECOND and NEVER are missing
    // because this run did not reach them.
    EXPECT_EQ(dir.read("Velkllog.dat"), logFileBytes({"DEFINE", "START", "FIRST", "SEEN"}));
    EXPECT_EQ(dir.read("Velkflog.dat"), "");  // the file log was not asked for

    GameRun second = runGame(dir);
    EXPECT_EQ(second.engine->vars.numeric[0], 2);
    // This run passes DEFINE, START and SECOND. The first two came in with the loaded log and are
    // not repeated, so one name is appended.
    EXPECT_EQ(dir.read("Velkllog.dat"),
              logFileBytes({"DEFINE", "START", "FIRST", "SEEN", "SECOND"}));
}

// `labellog` has already run when `mov %0,x` fails, but `game` has not been reached. Storing the
// log at that point would replace the earlier record with a shorter one and lose ENDING_A.
TEST(LabelLog, ErrorInTheDefinitionBlockLeavesTheFileAlone) {
    GameDir dir;
    const std::string earlier = logFileBytes({"DEFINE", "START", "ENDING_A"});
    dir.write("Velkllog.dat", earlier);
    dir.write("0.txt", "*define\nlabellog\nmov %0,x\ngame\n*start\nend\n");
    GameRun run = runGame(dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(dir.read("Velkllog.dat"), earlier);
}

// `lchk` works from the log in memory, so %0 becomes 1 without `labellog`. The file is neither
// taken in, as ELSEWHERE is absent from the names, nor overwritten.
TEST(LabelLog, KeptInMemoryButNotStoredWithoutLabellog) {
    GameDir dir;
    dir.write("0.txt", "*define\ngame\n*start\nif lchk *start mov %0,1\nend\n");
    dir.write("Velkllog.dat", logFileBytes({"ELSEWHERE"}));
    GameRun run = runGame(dir);
    EXPECT_EQ(run.engine->vars.numeric[0], 1);
    EXPECT_THAT(run.engine->labelLog.names(), ElementsAre("DEFINE", "START"));
    EXPECT_EQ(dir.read("Velkllog.dat"), logFileBytes({"ELSEWHERE"}));
}

struct LogFileCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries;
};

// A log file read back as far as it is valid, never beyond its end.
TEST(FileLog, DamagedFilesReadAsFarAsTheyAreValid) {
    const std::string two = logFileBytes({"A.BMP", "B.BMP"});
    const std::string afterCount = two.substr(two.find('\n') + 1);
    // The count is an upper limit: 1 gives one entry, 5 or a huge number gives the two present, -3
    // gives none. Reading stops at the first entry that is not fully quoted and keeps those before
    // it.
    const LogFileCase cases[] = {
        {"count 0 and nothing else", "0\n", {}},
        {"empty file", "", {}},
        {"no count", "x", {}},
        {"count with blanks around", "  2 \r\n" + afterCount, {"A.BMP", "B.BMP"}},
        {"count larger than the entries", "5\n" + afterCount, {"A.BMP", "B.BMP"}},
        {"count smaller than the entries", "1\n" + afterCount, {"A.BMP"}},
        {"closing quote missing", two.substr(0, two.size() - 1), {"A.BMP"}},
        {"entry without its opening quote", "2\n" + afterCount.substr(1), {}},
        {"negative count", "-3\n" + afterCount, {}},
        {"huge count", "99999999999999999999\n" + afterCount, {"A.BMP", "B.BMP"}},
        {"lower case in the file", logFileBytes({"c/d.bmp"}), {"C\\D.BMP"}},
    };
    for (const auto& c : cases) {
        GameDir dir;
        dir.write("0.txt", "*define\nfilelog\ngame\n*start\nend\n");
        dir.write("Velkflog.dat", c.bytes);
        GameRun run = runGame(dir);
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        // The initialisation loads the lookback's marks and the game's start
        // the click-wait cursors, and the log takes them.
        std::vector<std::string> logged = c.entries;
        logged.insert(logged.end(), {"UONCUR.BMP", "UOFFCUR.BMP", "DONCUR.BMP", "DOFFCUR.BMP",
                                     "CURSOR0.BMP", "CURSOR1.BMP"});
        EXPECT_EQ(run.engine->fileLog.names(), logged) << c.what;
        // The file is rewritten with a count that fits its entries: the case with count 1 ends
        // with 1 + 6 = 7 names.
        EXPECT_EQ(dir.read("Velkflog.dat"), logFileBytes(logged)) << c.what;
    }
}

TEST(NameLog, NormalisesByteByByteAndHoldsAtMost4000) {
    EXPECT_EQ(NameLog::normalise("bg/Ev01.bmp"), "BG\\EV01.BMP");
    // Second bytes of double-byte characters are bytes like any other.
    EXPECT_EQ(NameLog::normalise("\x83\x61\x83\x5c/"), "\x83\x41\x83\x5c\\");

    NameLog log;
    // Entries name0 to name3999 fill the log, so name4000 is one too many and is dropped. NAME0
    // then normalises to a name already held.
    for (int i = 0; i < 4001; ++i) log.add("name" + std::to_string(i));
    log.add("NAME0");
    EXPECT_EQ(log.names().size(), kMaxLogNames);
    EXPECT_TRUE(log.contains("Name3999"));
    EXPECT_FALSE(log.contains("name4000"));
}

// A double quote ends an entry on reading, so this name would come back cut short and upset the
// one after it. Leaving it out keeps C.BMP readable, with a count of two.
TEST(FileLog, NameThatCannotBeReadBackIsLeftOutOfTheFile) {
    GameDir dir;
    TestEngine t(dir.path());
    Engine& e = *t.engine;
    e.persist.fileLogOn = e.persist.logFilesRead = true;
    e.fileLog.add("a.bmp");
    e.fileLog.add("bad\r.bmp");  // CR scrambles to a double quote
    e.fileLog.add("c.bmp");
    writeLogFiles(e);
    EXPECT_EQ(dir.read("Velkflog.dat"), logFileBytes({"A.BMP", "C.BMP"}));
}

}  // namespace
}  // namespace velkan::test
