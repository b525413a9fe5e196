/*
 * Checks how script text is expanded, how a script runs element by element, and how click and
 * timer traps move the script position. Some tests run a whole script through runScript and judge
 * it by exit status, error messages, text history and label log. The others put a script into a
 * bare engine with setScript, set the variables, flags or trap fields by hand, and call
 * expandStoryText, executeScript or runTraps directly. The traps are watched through scriptCursor:
 * a jump leaves it at the target label's position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/labels.h"
#include "engine/program_exit.h"
#include "engine/story_text.h"
#include "program/execution_loop.h"
#include "test_support.h"
#include "waits/traps.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kGameStart = "*define\ngame\n*start\n";

// The text the window showed, as its history recorded it after the page mark.
std::string displayedText(const Engine& engine) {
    // Byte 0 is the page mark, so the text is the historyPos - 1 bytes from index 1. historyPos
    // must be at least 1: at 0 the size would wrap round to a huge value.
    const TextHistory& history = engine.text.history;
    return std::string(history.bytes.data() + 1, size_t(history.historyPos - 1));
}

// Engine with the given script text in place and its labels indexed.
void setScript(Engine& engine, const std::string& text) {
    // The text and its length have to be in place before the label index is built from them. Tests
    // that start at a label set the cursor again afterwards, since this leaves it at 0.
    engine.script.text = text;
    engine.script.scriptLength = int32_t(text.size());
    buildLabelIndex(engine);
    engine.script.scriptCursor = 0;
}

struct ExpansionCase {
    const char* what;
    std::string line;
    // Goes into numeric variable 1 in each case, even where the line doesn't read it; string
    // variable 1 is "text" throughout.
    int32_t variable1;
    std::string expected;
};

TEST(StoryText, PutsVariablesIntoTheText) {
    const ExpansionCase cases[] = {
        {"negative number", "abc%1def", -25, "abc－２５def"},
        {"zero", "abc%1def", 0, "abc０def"},
        {"ten digits", "%1", 1000000005, "１００００００００５"},
        {"most negative", "%1", INT32_MIN, "－２１４７４８３６４８"},
        {"blank after the number is eaten", "%1 x", 7, "７x"},
        {"string variable and its blank", "[$1 rest]", 0, "[textrest]"},
        {"code after '!' is left to the text window", "!w%1", 3, "!w%1"},
        {"stops at the line end", "first\nsecond", 0, "first"},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case keeps the cursor and variables of one expansion out of the
        // next.
        TestEngine t;
        setScript(*t.engine, c.line);
        t.engine->vars.numeric[1] = c.variable1;
        t.engine->vars.strings[1] = "text";
        EXPECT_EQ(expandStoryText(*t.engine, false), c.expected) << c.what;
    }
}

// With the text gosub on, a piece ends just after the cut character and includes it. The calls
// share one cursor with no reset between them, so each one picks up where the last piece stopped,
// and the final piece ends with the script.
TEST(StoryText, TextGosubCutsAfterAtSignAndBackslash) {
    TestEngine t;
    setScript(*t.engine, "あいう@えお\\か");
    const bool textGosubOn = true;
    EXPECT_EQ(expandStoryText(*t.engine, textGosubOn), std::string("あいう@"));
    EXPECT_EQ(expandStoryText(*t.engine, textGosubOn), std::string("えお\\"));
    EXPECT_EQ(expandStoryText(*t.engine, textGosubOn), std::string("か"));
}

TEST(StoryText, CutCharacterAfterALeadByteIsText) {
    // "ァ" is 0x83 0x40 and "ソ" 0x83 0x5C: second bytes that look like cuts.
    TestEngine t;
    // The scan has to step over two-byte characters whole. The bytes are 83 40 83 5C 40 78: the
    // first 40 and the 5C are second bytes, and only the 40 in fifth place is a real "@". A
    // byte-by-byte search would cut after two bytes.
    setScript(*t.engine, "ァソ@x");
    const bool textGosubOn = true;
    EXPECT_EQ(expandStoryText(*t.engine, textGosubOn), std::string("ァソ@"));
    EXPECT_EQ(expandStoryText(*t.engine, textGosubOn), std::string("x"));
}

// The expected text shows what the loop drops: the comment line, the tab and blanks before text,
// and the blanks after a label, whose line may go on with text. The last line shows that "~" and
// ":" may stand before a command and that command names ignore case. The label log keeps names in
// capitals.
TEST(ExecutionLoop, RunsLabelsCommentsTextAndCommands) {
    GameRun run = runScript(std::string(kGameStart) +
                            "; a comment line\n"
                            "\t  「最初」\n"
                            "*scene  二番目\n"
                            "~:End\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(displayedText(*run.engine), "「最初」\n二番目\n");
    EXPECT_THAT(run.engine->labelLog.names(), ElementsAre("DEFINE", "START", "SCENE"));
}

TEST(ExecutionLoop, ScriptErrors) {
    struct Case {
        const char* what;
        std::string script;
        const char* title;
        std::string message;
    };
    const Case cases[] = {
        {"no define label", "*start\nend\n", "ラベルエラー", "ラベル*defineは存在しません"},
        {"text in the definition block", "*define\n全角\ngame\n", "定義ブロックエラー",
         "*defineブロックには、表示文はおけません。"},
        {"definition-only command in the game", std::string(kGameStart) + "game\n", "構文エラー",
         "不正な命令\"game\"です。"},
        {"unknown command", std::string(kGameStart) + "Frobnicate 1\n", "構文エラー",
         "不正な命令\"frobnicate\"です。"},
        {"number error in text", std::string(kGameStart) + "「%y」\n", "構文エラー",
         "数字がくるべきところに数字がありません。"},
        {"duplicate label", "*define\n*Define\n", "エラー", "ラベル*defineの多重定義です。"},
        {"end of the script", "*define\ngame\n*start\n", "スクリプトエラー",
         "ファイルの終端に達しました。"},
    };
    // Each script must end with status 1. Only the start of the message is compared, so whatever
    // follows the title and the text is left open.
    for (const auto& c : cases) {
        GameRun run = runScript(c.script);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_THAT(run.messages, ::testing::StartsWith(utf8(c.title) + "\n" + utf8(c.message)))
            << c.what;
    }
}

TEST(ExecutionLoop, NothingRunsAfterAnError) {
    GameRun run =
        runScript(std::string(kGameStart) + "「見える」\nbad_command\n「見えない」\nend\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(displayedText(*run.engine), "「見える」\n");
}

TEST(ExecutionLoop, UnreadElementEndsSkipMode) {
    TestEngine t;
    Engine& e = *t.engine;
    setScript(e, "*define\ngame\n");
    int32_t gameOffset = e.labels.find("define")->position;
    // One bit for each byte of the script: offset n is bit n % 8 of byte n / 8. The + 1 covers the
    // remainder, so 13 bytes of script get 13 / 8 + 1 = 2 bytes of marks.
    e.persist.readMarks.assign(e.script.scriptLength / 8 + 1, 0);
    e.input.skipMode = true;
    executeScript(e, true);
    EXPECT_FALSE(e.input.skipMode);
    EXPECT_TRUE(e.persist.readMarks[gameOffset / 8] & (1 << gameOffset % 8));

    e.input.skipMode = true;  // the same elements again are read text
    executeScript(e, true);
    EXPECT_TRUE(e.input.skipMode);
}

// A stopped trap uses up the click and keeps it as a state instead of moving the cursor. The
// second call has no new click and must not lose the remembered one.
TEST(Traps, ClickTrapStoppedRemembersTheHitWithoutJumping) {
    TestEngine t;
    setScript(*t.engine, "*define\n*target\n");
    Engine& e = *t.engine;
    e.traps.clickTrapLabel = "target";
    e.traps.clickTrapState = kStopped;
    e.input.leftClickSeen = true;
    runTraps(e);
    EXPECT_EQ(e.traps.clickTrapState, kStoppedWithHit);
    EXPECT_EQ(e.script.scriptCursor, 0);
    EXPECT_FALSE(e.input.leftClickSeen);
    runTraps(e);  // a pending hit stays pending
    EXPECT_EQ(e.traps.clickTrapState, kStoppedWithHit);
}

TEST(Traps, ArmedClickTrapJumpsOnceOnAQueuedRelease) {
    std::istringstream input("click\n");
    HeadlessOptions options;
    options.input = parseInputScript(input);
    HeadlessHost host(std::move(options));
    Engine e(host);
    setScript(e, "*define\n*target\nend\n");
    // clickTrapState is left at its default, which therefore has to mean armed. Clearing the label
    // on the jump is what makes the trap fire only once.
    e.traps.clickTrapLabel = "target";
    e.input.rightClickSeen = true;
    runTraps(e);
    EXPECT_EQ(e.script.scriptCursor, e.labels.find("target")->position);
    EXPECT_TRUE(e.traps.clickTrapLabel.empty());
    EXPECT_TRUE(e.input.rightClickSeen);  // a taken release leaves the flags alone
    // The click was queued as a press and a release. The trap took the release from behind the
    // press, so the press is what is left, and after it the queue is empty.
    EXPECT_EQ(host.pumpOne()->kind, EventKind::ButtonDown);
    EXPECT_FALSE(host.pumpOne().has_value());
}

// A window system's click reaches the host's queue only when the host
// gathers, as the desktop's does.
class GatheringHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void gatherEvents() override {
        ++gatherings;
        // Posts a single release at the first gathering at or after clickAtMs. The reset stops
        // later gatherings from posting it again and tells the test that it was delivered.
        if (clickAtMs && clock().nowMs() >= *clickAtMs) {
            postEvent(HostEvent{EventKind::ButtonUp, MouseButton::Left});
            clickAtMs.reset();
        }
    }
    void noteScriptProgress() override {
        // Counted so that the test can limit gatherings by elements run: 2000 elements allow at
        // most 2 * 2000 / 1000 + 1 = 5 gatherings.
        ++elements;
        HeadlessHost::noteScriptProgress();
    }

    std::optional<uint32_t> clickAtMs = 5;
    uint64_t gatherings = 0;
    uint64_t elements = 0;
};

TEST(Traps, ClickTrapSeesAGatheredClickWithinAMillisecond) {
    HeadlessOptions options;
    options.maxMs = 100;  // a click never seen ends the run here
    GatheringHost host{std::move(options)};
    Engine e(host);
    setScript(e, "*define\n*start\ntrap *hit\n*loop\ninc %0\ngoto *loop\n*hit\nend\n");
    e.script.scriptCursor = e.labels.find("start")->position;
    // ProgramEnd comes from the end command behind *hit. The loop itself has no way out, so the
    // run gets there only if the trap fires.
    EXPECT_THROW(executeScript(e, false), ProgramEnd);
    EXPECT_FALSE(host.clickAtMs.has_value());
    // The click is available from 5 ms on, and the trap may take one more millisecond to notice
    // it, so the run has to be over by 6 ms, far below maxMs.
    EXPECT_LE(host.clock().nowMs(), 5u + 1u);
    EXPECT_GT(e.vars.numeric[0], 0);
    // Not at every element: about once a millisecond of its virtual time.
    EXPECT_LE(host.gatherings, 2 * host.elements / 1000 + 1);
}

TEST(Traps, TimerTrapOfZeroMillisecondsJumpsAtOnce) {
    TestEngine t;
    setScript(*t.engine, "*define\n*later\n");
    Engine& e = *t.engine;
    e.traps.timerTrapActive = true;
    e.traps.timerTrapLabel = "later";
    // The deadline equals the current time, so a trap counts as due when the clock reaches it, not
    // only once it has passed.
    e.traps.timerTrapDeadline = e.host.clock().nowMs();
    runTraps(e);
    EXPECT_EQ(e.script.scriptCursor, e.labels.find("later")->position);
    EXPECT_TRUE(e.traps.timerTrapLabel.empty());
    EXPECT_THAT(e.labelLog.names(), ElementsAre("LATER"));
}

}  // namespace
}  // namespace velkan::test
