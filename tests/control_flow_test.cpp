// Jumps, subroutines, line skips, conditions and string comparison.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/control_flow.h"
#include "graphics/scene/screen.h"
#include "test_support.h"
#include "text/text_window.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;

// The rest of the calling line still runs after the return, so %0 becomes 1. %1 copies the 7 that
// the subroutine put in %2, which shows that the subroutine ran before the next line.
TEST(Subroutines, ReturnContinuesAfterTheCall) {
    GameRun run = runGameBody(
        "gosub *sub:mov %0,1\nmov %1,%2\nend\n"
        "*sub\nmov %2,7\nreturn\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[0], 1);
    EXPECT_EQ(run.engine->vars.numeric[1], 7);
    EXPECT_TRUE(run.engine->exec.callStack.empty());
}

// Each level calls the next until %0 calls have been made, then every level
// returns and counts itself in %1.
std::string nestedCalls(int calls) {
    // The count is raised before it is tested, so the first gosub is one of the calls. With 3
    // calls %0 goes 1, 2, 3, the third level finds 3<3 false, and the three levels each add one to
    // %1 on their way out.
    return std::string(kEmptyDefinitions) + "gosub *level\nend\n*level\ninc %0\nif %0<" +
           std::to_string(calls) + " gosub *level\ninc %1\nreturn\n";
}

// This is the deepest nesting that is accepted: ErrorsEndTheRun makes one call more with the same
// script and expects the stack error. %1 reaches 1000 only if each level really returned.
TEST(Subroutines, AThousandCallsNest) {
    GameRun run = runScript(nestedCalls(1000));
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[1], 1000);
}

TEST(Subroutines, ReturnAfterTheSystemMenusSubroutineShowsTheWaitAgain) {
    struct Case {
        RgosubResumeKind kind;
        std::vector<std::string> sounds;  // of the wait shown again
    };
    const Case cases[] = {{RgosubResumeKind::ClickWait, {"c.wav"}},
                          {RgosubResumeKind::PageWait, {"p.wav"}},
                          {RgosubResumeKind::Choice, {}}};
    GameDir dir;
    dir.write("c.wav", toneWave(10));
    dir.write("p.wav", toneWave(10));
    // Each kind gets an engine of its own, so the sound log starts empty and holds just the sounds
    // of the wait shown again.
    for (const auto& c : cases) {
        TestEngine t(dir.path());
        Engine& e = *t.engine;
        createScreenSurfaces(e);
        resetTextWindow(e);
        e.input.autoClick = true;  // the wait shown again ends at once
        e.waits.clickSound = "c.wav";
        e.waits.pageSound = "p.wav";
        e.script.text = "return\n";
        e.script.scriptLength = 7;
        // The last entry is the newest. The first return takes 6, the offset of the newline in the
        // 7-byte script, and leaves 3 for the ordinary return further down.
        e.exec.callStack = {3, 6};
        e.exec.rgosubPending = true;
        e.exec.rgosubResumeKind = c.kind;
        commandReturn(e);
        EXPECT_EQ(e.script.scriptCursor, 6);
        EXPECT_FALSE(e.exec.rgosubPending);
        EXPECT_EQ(wavesPlayed(t.soundLog()), c.sounds);
        // The log is cumulative, so an unchanged list means that this second return played
        // nothing: the pending flag was cleared by the first.
        commandReturn(e);  // an ordinary return shows nothing
        EXPECT_EQ(wavesPlayed(t.soundLog()), c.sounds);
    }
}

struct JumpCase {
    const char* what;
    std::string body;
    int32_t expected;  // %0 at the end
};

TEST(Jumps, TablegotoSkipAndMarkers) {
    // Lines are counted from the one that holds the skip. In the -3 case the if stands on the
    // fourth line, and the comment and the empty line both count, so it goes back to inc %0 until
    // %0 is 4. For jumpf and jumpb the text straight after the ~ runs next, even when the ~ stands
    // in a comment.
    const JumpCase cases[] = {
        {"tablegoto picks by position", "tablegoto 2,*a,*b,*c", 3},
        {"tablegoto below 0 takes the first", "tablegoto -5,*a,*b", 1},
        {"tablegoto leaves the rest unread", "tablegoto 0,*a,*nonexistent,!!", 1},
        {"skip 2 leaves out one line", "skip 2\nmov %0,1\nmov %0,2\nend", 2},
        {"skip 1 drops the rest of the line", "skip 1:mov %0,9\nmov %0,1:end", 1},
        {"skip 0 does nothing", "skip 0:mov %0,1:end", 1},
        {"skip -1 reruns the line before", "inc %0\nif %0<3 skip -1\nend", 3},
        {"skip -3 counts empty lines and comments", "inc %0\n;x\n\nif %0<4 skip -3\nend", 4},
        {"jumpf to the next marker", "jumpf\nmov %0,9\n~mov %0,1\nend", 1},
        {"jumpf marker in a comment", "jumpf\nmov %0,9\n;~\nmov %0,2\nend", 2},
        {"jumpb to the marker before", "~inc %0\nif %0<5 jumpb\nend", 5},
    };
    for (const auto& c : cases) {
        // The three labels after the body put 1, 2 or 3 in %0, so the value tells which one a
        // tablegoto reached. A body that jumps to none of them has its own end, or it would run on
        // into *a.
        GameRun run = runGameBody(c.body +
                                  "\n*a\nmov %0,1\nend\n*b\nmov %0,2\nend\n*c\n"
                                  "mov %0,3\nend\n");
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[0], c.expected) << c.what;
    }
}

// The skip stands on the sixth line, so -5 leads to the very first one. %0 is 1 by then, the
// condition there holds, and only the way through *done sets %1.
TEST(Jumps, SkipBackToTheFirstLineStartsAtOffsetZero) {
    GameRun run = runScript(
        "if %0==1 goto *done\n*define\ngame\n*start\nmov %0,1\nskip -5\n"
        "*done\nmov %1,1\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[1], 1);
}

struct ConditionCase {
    // Includes the if or notif itself, as the two treat a chain differently.
    const char* condition;
    bool runs;
};

// A chained notif needs each of its comparisons to be false; it does not negate the chain as a
// whole. With %0 = 1 and %1 = 2, "notif %0==1 && %1==3" does not run, though the chain taken
// together is false and its negation would be true.
TEST(Conditions, EveryOperatorAndChain) {
    // %0 = 1, %1 = 2 for every case.
    const ConditionCase cases[] = {
        {"if %0=1", true},
        {"if %0==1", true},
        {"if %0==2", false},
        {"if %0!=1", false},
        {"if %0<>1", false},
        {"if %0<>2", true},
        {"if %1>1", true},
        {"if %1>2", false},
        {"if %1>=2", true},
        {"if %1<2", false},
        {"if %1<=2", true},
        {"if -3<%0", true},
        {"if %0 == 1 && %1 >= 2", true},
        {"if %0==1 && %1>=3", false},
        {"if %0==2 && %1>=2", false},
        {"if %0==1 & %1==2", true},
        {"if %0==1&&%1==2&&2==2", true},
        {"notif %0==2", true},
        {"notif %0==1", false},
        {"notif %0==2 && %1==3", true},
        {"notif %0==1 && %1==3", false},
        {"notif %0==2 && %1==2", false},
        {"if %0==one", true},
    };
    for (const auto& c : cases) {
        // %8 and %9 stand on the conditional line and stay 0 when it is left out. %7 is on the
        // line below, which must run either way.
        GameRun run =
            runScript(std::string("*define\nnumalias one,1\ngame\n*start\n") +
                      "mov %0,1:mov %1,2\n" + c.condition + " mov %8,1:mov %9,1\nmov %7,1\nend\n");
        ASSERT_EQ(run.status, 0) << c.condition << "\n" << run.messages;
        const auto& numeric = run.engine->vars.numeric;
        EXPECT_EQ(numeric[8], c.runs ? 1 : 0) << c.condition;
        EXPECT_EQ(numeric[9], numeric[8]) << c.condition;  // the whole rest of the line
        EXPECT_EQ(numeric[7], 1) << c.condition;           // the next line always
    }
}

TEST(Conditions, LogChecksLookAtSeenLabelsAndFiles) {
    GameDir dir;
    dir.write("Velkflog.dat", logFileBytes({"BG\\EV01.BMP"}));
    // The spellings differ on purpose between log, script and check: labels match whatever their
    // case, and file names match across case and both kinds of slash. *unseen exists but lies
    // behind the end, so it is never entered and %2 stays 0.
    dir.write("0.txt", std::string("*define\nfilelog\ngame\n*start\ngoto *Seen\n*seen\n") +
                           "if lchk *SEEN mov %0,1\n"
                           "if lchk \"*seen\" && fchk \"bg/ev01.bmp\" mov %1,1\n"
                           "if lchk *unseen mov %2,1\n"
                           "notif fchk \"bg/ev02.bmp\" mov %3,1\n"
                           "end\n*unseen\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& numeric = run.engine->vars.numeric;
    EXPECT_THAT(std::vector<int32_t>(numeric.begin(), numeric.begin() + 4),
                ElementsAre(1, 1, 0, 1));
}

// No newline follows the last line, so leaving out the rest of it must stop at the end of the text
// and report that, with status 1.
TEST(Conditions, FalseConditionOnTheLastLineReachesTheEnd) {
    GameRun run = runScript(std::string(kEmptyDefinitions) + "if 1==2 end");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages,
                ::testing::StartsWith(utf8("スクリプトエラー\nファイルの終端に達しました。")));
}

// A string that is the beginning of the other is the smaller one, hence -1 for "ab" and "abc". The
// first byte of the Japanese character is above 0x7F, so it sorts after "z" (0x7A) only if bytes
// are compared unsigned; as signed values the result would be -1.
TEST(Cmp, OrdersStringsByUnsignedBytes) {
    GameRun run = runGameBody(
        "cmp %0,\"abc\",\"abd\"\ncmp %1,\"b\",\"a\"\ncmp %2,\"ab\",\"ab\"\n"
        "cmp %3,\"ab\",\"abc\"\ncmp %4,\"あ\",\"z\"\nmov $1,\"q\"\n"
        "cmp %5,$1,\"q\"\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& numeric = run.engine->vars.numeric;
    EXPECT_THAT(std::vector<int32_t>(numeric.begin(), numeric.begin() + 6),
                ElementsAre(-1, 1, 0, -1, 1, 0));
}

TEST(ControlFlow, ErrorsEndTheRun) {
    const std::string start(kEmptyDefinitions);
    // Each entry gives a name, the script, and the heading and text of the expected message. The
    // marker after jumpb does not help, since the search only goes backwards. An alias such as
    // five fails on the left side, while EveryOperatorAndChain accepts the alias one on the right.
    expectFatalErrors({
        {"1001 nested calls", nestedCalls(1001), "スタックエラー",
         "gosub文のせいでスタックが溢れました。"},
        {"return without gosub", start + "return\n", "スタックエラー",
         "returnとgosub文が正しく対応していません。"},
        {"skip past the end", start + "skip 4\nend\n", "構文エラー",
         "SKIPがスクリプトの範囲を飛び出しました。"},
        {"skip before the start", start + "skip -4\n", "構文エラー",
         "SKIPがスクリプトの範囲を飛び出しました。"},
        {"jumpf without a marker", start + "jumpf\nend\n", "エラー",
         "jumpfの飛び先の~がスクリプトの終わりまでにありません。"},
        {"jumpb without a marker", start + "jumpb\n~\n", "エラー",
         "jumpbの飛び先の~がスクリプトの始めまでにありません。"},
        {"lone '!'", start + "if %0!1 end\n", "エラー", "if条件式が間違っています。"},
        {"no operator", start + "if %0 end\n", "エラー", "if条件式が間違っています。"},
        {"alias beginning with f on the left",
         "*define\nnumalias five,5\ngame\n*start\n"
         "if five==5 end\n",
         "エラー", "if条件式が間違っています。"},
        {"fchk in the definition block", "*define\nif fchk \"a.bmp\" game\n", "エラー",
         "fchk条件式は、定義ブロックでは使えません。"},
        {"lchk in the definition block", "*define\nnotif lchk *a game\n", "エラー",
         "lchk条件式は、定義ブロックでは使えません。"},
        {"cmp into a string", start + "cmp $0,\"a\",\"b\"\n", "構文エラー",
         "cmpの第一引数は数字変数です。"},
    });
}

}  // namespace
}  // namespace velkan::test
