/*
 * Drives a HeadlessHost from input scripts written as text and checks which event comes out, and
 * at what moment. Parsed lines wait in the host until pumpOne, askYesNo or takeAnswer takes them,
 * and the tests move its clock themselves through sleepMs and waitForEvent, so the times are exact
 * to the millisecond. A limit of the run shows as a HostStop thrown out of those two calls. The
 * last tests hand events straight to windowProcedure and check the JSON dump of variables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/program_exit.h"
#include "persist/variable_dump.h"
#include "program/window_procedure.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

std::vector<InputLine> parse(const std::string& text) {
    std::istringstream in(text);
    return parseInputScript(in);
}

// The default idle limit of 600000 ms is far beyond the times used here, so it matters only to
// tests that pass a smaller one.
HeadlessHost hostWith(const std::string& input, std::optional<uint64_t> maxMs = {},
                      uint64_t idleMs = 600000) {
    HeadlessOptions options;
    options.input = parse(input);
    options.maxMs = maxMs;
    options.idleMs = idleMs;
    return HeadlessHost(std::move(options));
}

TEST(InputScript, ParsesEveryEventKind) {
    auto lines = parse(std::string("# a comment\n"
                                   "wait 250\n"
                                   "click\n"
                                   "click 10 20   # trailing comment\n"
                                   "rclick 5 6\n"
                                   "move 7 8\n"
                                   "key space\nkey enter\nkey escape\nkey pagedown\nkey a\nkey #\n"
                                   "menu 40019\n"
                                   "answer ") +
                       reinterpret_cast<const char*>(u8"太郎") +
                       " # not a comment\n"
                       "yes\nno\n\n");
    // Comment and blank lines produce no entry, so the indexes below count only the 15 real lines.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0].kind, InputLine::Kind::Wait);
    EXPECT_EQ(lines[0].waitMs, 250u);
    ASSERT_EQ(lines[1].events.size(), 2u);
    EXPECT_EQ(lines[1].events[0].kind, EventKind::ButtonDown);
    EXPECT_EQ(lines[1].events[1].kind, EventKind::ButtonUp);
    EXPECT_TRUE(lines[1].atScreenCentre);  // placed when it is delivered
    EXPECT_FALSE(lines[2].atScreenCentre);
    EXPECT_EQ(lines[2].events[1].x, 10);
    EXPECT_EQ(lines[2].events[1].y, 20);
    EXPECT_EQ(lines[3].events[1].button, MouseButton::Right);
    EXPECT_EQ(lines[4].events[0].kind, EventKind::MouseMove);
    std::vector<int> characters;
    // Index 8 is left out because pagedown arrives as a KeyDown with a Key code, while the other
    // five arrive with character codes. In "key #" the sign is the key itself and starts no
    // comment.
    for (int i : {5, 6, 7, 9, 10}) characters.push_back(lines[i].events[0].code);
    EXPECT_THAT(characters, ::testing::ElementsAre(32, 13, 27, 'a', '#'));
    EXPECT_EQ(lines[8].events[0].kind, EventKind::KeyDown);
    EXPECT_EQ(lines[8].events[0].code, int(Key::PageDown));
    EXPECT_EQ(lines[11].events[0].code, 40019);
    EXPECT_EQ(lines[12].answer, std::string("太郎 # not a comment"));  // kept as Shift-JIS
    EXPECT_EQ(lines[13].kind, InputLine::Kind::Yes);
    EXPECT_EQ(lines[14].kind, InputLine::Kind::No);
}

TEST(InputScript, ParsesTheFocusKeysTheWheelAndThePad) {
    auto lines = parse("key tab\nkey backtab\nwheel 2\nwheel -1\npad a\npad start\npad rt\n");
    ASSERT_EQ(lines.size(), 7u);
    auto event = [&](size_t i) {
        return std::pair(lines[i].events[0].kind, lines[i].events[0].code);
    };
    EXPECT_EQ(event(0), std::pair(EventKind::KeyDown, int(Key::Tab)));
    EXPECT_EQ(event(1), std::pair(EventKind::KeyDown, int(Key::BackTab)));
    EXPECT_EQ(event(2), std::pair(EventKind::Wheel, 2));
    EXPECT_EQ(event(3), std::pair(EventKind::Wheel, -1));
    EXPECT_EQ(event(4), std::pair(EventKind::PadButton, int(PadButton::A)));
    EXPECT_EQ(event(5), std::pair(EventKind::PadButton, int(PadButton::Start)));
    EXPECT_EQ(event(6), std::pair(EventKind::PadButton, int(PadButton::RT)));
}

// The valid click in front makes the bad line the second, so the message must carry a counted line
// number. A wheel of 0 is refused like a missing or surplus operand.
TEST(InputScript, BadLinesAreNamed) {
    for (const char* bad :
         {"wait", "wait -1", "click 10", "move 1", "key nosuchkey", "menu x", "jump", "click 1 2 3",
          "wheel", "wheel 0", "wheel x", "pad", "pad z", "pad a b"}) {
        try {
            parse(std::string("click\n") + bad + "\n");
            ADD_FAILURE() << bad;
        } catch (const InputScriptError& error) {
            EXPECT_THAT(error.what(), HasSubstr("line 2")) << bad;
        }
    }
}

TEST(HeadlessHost, DeliversOneLineAfterTheOneBeforeWasTaken) {
    HeadlessHost host = hostWith("key a\nwait 100\nkey b\n");
    EXPECT_EQ(host.pumpOne()->code, 'a');
    EXPECT_FALSE(host.pumpOne().has_value());  // the wait starts now
    host.clock().sleepMs(99);
    EXPECT_FALSE(host.pumpOne().has_value());
    host.clock().sleepMs(1);
    EXPECT_EQ(host.pumpOne()->code, 'b');
}

TEST(HeadlessHost, WaitsInARowAddUp) {
    HeadlessHost host = hostWith("wait 100\nwait 50\nkey a\n");
    // With no event before them, both waits count from the start, so the key is due at 150.
    host.clock().sleepMs(149);
    EXPECT_FALSE(host.pumpOne().has_value());
    host.clock().sleepMs(1);
    EXPECT_EQ(host.pumpOne()->code, 'a');
}

TEST(HeadlessHost, AnswersQuestionsInOrderAndSaysNoWhenUnanswered) {
    HeadlessHost host = hostWith("wait 5000\nyes\nno\nanswer abc\n");
    // The clock never moves here, so the wait of 5000 does not hold back an answer. The third
    // question finds only the "answer" line, which gives no and stays in place for takeAnswer.
    EXPECT_TRUE(host.askYesNo("t", "q1"));
    EXPECT_FALSE(host.askYesNo("t", "q2"));
    EXPECT_FALSE(host.askYesNo("t", "q3"));
    EXPECT_EQ(host.takeAnswer(), std::optional<std::string>("abc"));
    EXPECT_FALSE(host.takeAnswer().has_value());
}

TEST(HeadlessHost, StopsAtTheTimeLimit) {
    HeadlessHost host = hostWith("", 1000);
    host.clock().sleepMs(999);
    EXPECT_THROW(host.clock().sleepMs(1), HostStop);
}

TEST(HeadlessHost, StopsWhenInputIsUsedUpAndNothingRuns) {
    HeadlessHost host = hostWith("wait 50\nclick\n", std::nullopt, 100);
    // At 60 the wait of 50 is over and the click is due as two events, down and up. Progress is
    // noted at 60 too, so the idle limit of 100 falls at 160: 159 passes and 160 throws.
    host.clock().sleepMs(60);
    host.noteScriptProgress();
    EXPECT_TRUE(host.pumpOne().has_value());
    EXPECT_TRUE(host.pumpOne().has_value());
    host.clock().sleepMs(99);
    EXPECT_THROW(host.clock().sleepMs(1), HostStop);
}

// If a yield cost nothing, a loop that polls the clock with sleepMs(0) would never see time pass.
TEST(HeadlessHost, YieldsCostAMicrosecond) {
    HeadlessHost host = hostWith("");
    for (int i = 0; i < 1000; ++i) host.clock().sleepMs(0);
    EXPECT_EQ(host.clock().nowMs(), 1u);
}

// Nothing can happen before the wake-up, so the clock jumps straight to it:
// the deadline, the next input line or a limit of the run, the earliest.
TEST(HeadlessHost, WaitingJumpsToTheFirstMomentAnythingHappens) {
    // The idle limit of 2000 does not end the jump from 300 to 5000, because input is still to
    // come.
    HeadlessHost host = hostWith("wait 5000\nkey a\n", 9000, 2000);
    host.waitForEvent(300);
    EXPECT_EQ(host.clock().nowMs(), 300u);
    host.waitForEvent(std::nullopt);  // the key comes first
    EXPECT_EQ(host.clock().nowMs(), 5000u);
    host.waitForEvent(7000);  // it waits in the queue
    EXPECT_EQ(host.clock().nowMs(), 5000u);
    EXPECT_EQ(host.pumpOne()->code, 'a');
    host.noteScriptProgress();
    host.waitForEvent(6000);
    EXPECT_EQ(host.clock().nowMs(), 6000u);
    // The input is used up now, so the idle limit counts from this note: 6000 + 2000 gives 8000,
    // ahead of the run's limit of 9000.
    host.noteScriptProgress();
    EXPECT_THROW(host.waitForEvent(std::nullopt), HostStop);  // nothing left but idling
    EXPECT_EQ(host.clock().nowMs(), 8000u);
}

TEST(HeadlessHost, WaitingStopsAtTheTimeLimit) {
    HeadlessHost host = hostWith("", 1000);
    EXPECT_THROW(host.waitForEvent(60000), HostStop);
    EXPECT_EQ(host.clock().nowMs(), 1000u);
}

// A deadline due already, or one on the far side of the wrapping clock,
// still lets time move on, so no wait can spin in place.
TEST(HeadlessHost, ADeadlineDueAlreadyCostsAYield) {
    HeadlessHost host = hostWith("wait 5000\nkey a\n");
    host.clock().sleepMs(100);
    // Now is 100, so the first deadline is due, the second is past, and the third, half the 32-bit
    // range away, counts as past. These three waits, the sleepMs(0) and the 996 waits below make
    // 1000 yields of a microsecond, which bring the clock to 101.
    for (uint32_t deadline : {100u, 50u, 100u + 0x80000000u}) host.waitForEvent(deadline);
    host.clock().sleepMs(0);
    EXPECT_EQ(host.clock().nowMs(), 100u);
    for (int i = 0; i < 996; ++i) host.waitForEvent(100);
    EXPECT_EQ(host.clock().nowMs(), 101u);
}

TEST(WindowProcedure, ClicksKeysAndSkipMode) {
    TestEngine t;
    Engine& e = *t.engine;
    // The space counts as a left click and its code lands in mouseX, although the event's own x is
    // 0.
    windowProcedure(e, HostEvent{EventKind::Character, MouseButton::Left, 0, 0, 32});
    EXPECT_TRUE(e.input.leftClickSeen);
    EXPECT_EQ(e.input.mouseX, 32);

    // The space left this flag set, so it is cleared to show that the next click does not set it.
    e.input.leftClickSeen = false;
    e.input.skipMode = true;
    windowProcedure(e, HostEvent{EventKind::ButtonUp, MouseButton::Left, 3, 4, 0});
    EXPECT_FALSE(e.input.skipMode);
    EXPECT_FALSE(e.input.leftClickSeen);  // ending skip mode is all it does

    windowProcedure(e, HostEvent{EventKind::ButtonUp, MouseButton::Right, 5, 6, 0});
    EXPECT_TRUE(e.input.rightClickSeen);
    EXPECT_EQ(e.input.clickX, 5);
    EXPECT_EQ(e.input.clickY, 6);
}

TEST(WindowProcedure, CloseAsksFirst) {
    // Each close request takes one answer. After the "yes", windowProcedure still returns
    // normally; ProgramEnd comes out of the next pumpMessage.
    HeadlessHost host = hostWith("no\nyes\n");
    Engine e(host);
    windowProcedure(e, HostEvent{EventKind::Close});
    // "終了" closes the window the way its close button does.
    windowProcedure(e, HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, 40001});
    EXPECT_THROW(pumpMessage(e), ProgramEnd);
}

TEST(VariableDump, ListsOnlyWhatIsSetAndConvertsStrings) {
    Variables vars;
    vars.numeric[5] = 42;
    vars.numeric[4095] = -1;
    vars.strings[3] = "テキスト";
    // Keys are ordered as text, not as numbers, which puts "4095" before "5".
    EXPECT_EQ(variablesAsJson(vars), "{\"numeric\":{\"4095\":-1,\"5\":42},\"string\":{\"3\":\"" +
                                         utf8("テキスト") + "\"}}\n");
}

}  // namespace
}  // namespace velkan::test
