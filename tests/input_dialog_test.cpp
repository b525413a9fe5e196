// `input`, `inputstr` and `inputnum` on the headless host: each dialog takes
// the next `answer` line; an answer its checks refuse shows the message and
// the next one is tried.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"

namespace velkan::test {
namespace {

// Title bar text and body of one message box, both in the script's own encoding; boxes() converts
// them for comparison.
struct Refused {
    const char* title;
    const char* message;
};

constexpr Refused kTooLong{"文字列入力", "文字列が長すぎます。"};
constexpr Refused kEmpty{"文字列入力", "文字列を入力してください。"};
constexpr Refused kNotFullWidth{"文字列入力", "全て全角文字で入力してください。"};
constexpr Refused kNotANumber{"数値入力", "数値を入力してください。"};

// Plays one command in an otherwise empty game. The mov after it runs only once the command has
// finished, so %1 tells a completed dialog (1) from a run that ended inside it (0).
GameRun ask(const std::string& command, const std::string& answers) {
    HeadlessOptions options;
    std::istringstream in(utf8(answers));  // an input script is UTF-8
    options.input = parseInputScript(in);
    // A run that waits with no input left ends after this idle time, so a dialog without an answer
    // cannot hang the test.
    options.idleMs = 1000;
    return runScript("*define\ngame\n*start\n" + command + "\nmov %1,1\nend\n", std::move(options));
}

// Builds the exact message text a run should have printed: title line, then message line, in the
// order shown. An empty list gives an empty string, so comparing with it also proves that no box
// appeared.
std::string boxes(const std::vector<Refused>& refused) {
    std::string text;
    for (const Refused& r : refused) text += utf8(r.title) + "\n" + utf8(r.message) + "\n";
    return text;
}

// Each case feeds the dialog one or more answers, then compares the text stored in $0 and the full
// list of refusals.
TEST(InputDialogs, TextAnswersAreCheckedUntilOneIsTaken) {
    struct Case {
        const char* what;
        std::string command;
        std::string answers;  // one `answer` line each
        std::string stored;   // $0
        // In the order the boxes appear, one for each refused answer.
        std::vector<Refused> refused;
    };
    // The limit counts bytes, and a full-width character takes two: あいう is 6 and fits in 8, while
    // あいうえおか is 12 and does not. The letters abcdef take 6 bytes, so with the flag set to 1 only
    // the full-width check can refuse them.
    const Case cases[] = {
        {"three full-width characters in eight bytes",
         "inputstr $0,\"名前\",8,1",
         "answer あいう\n",
         "あいう",
         {}},
        {"six are too long",
         "inputstr $0,\"名前\",8,1",
         "answer あいうえおか\nanswer あ\n",
         "あ",
         {kTooLong}},
        {"letters are not full-width",
         "inputstr $0,\"名前\",8,1",
         "answer abcdef\nanswer いい\n",
         "いい",
         {kNotFullWidth}},
        {"half-width katakana is not full-width",
         "inputstr $0,\"名前\",8,1",
         "answer ｱｲ\nanswer アイ\n",
         "アイ",
         {kNotFullWidth}},
        {"letters without the full-width flag",
         "inputstr $0,\"名前\",8,0",
         "answer abcdef\n",
         "abcdef",
         {}},
        {"an empty answer is refused",
         "inputstr $0,\"名前\",8,0",
         "answer\nanswer x\n",
         "x",
         {kEmpty}},
        {"a limit of 0 takes only the empty answer",
         "inputstr $0,\"名前\",0,0",
         "answer a\nanswer\n",
         "",
         {kTooLong}},
        {"a limit of -1 asks for a number, kept as text",
         "inputstr $0,\"数\",-1,0",
         "answer 1a\nanswer -42\n",
         "-42",
         {kNotANumber}},
        {"the dialog sizes are read and change nothing here",
         "inputstr $0,\"名前\",8,0,200,60,120,20",
         "answer ok\n",
         "ok",
         {}},
        {"input with a default text",
         "input $0,\"名前\",\"既定\",8,0",
         "answer 変えた\n",
         "変えた",
         {}},
        {"answers are taken in order wherever they stand",
         "inputstr $0,\"a\",8,0\ninputstr $2,\"b\",8,0",
         "answer first\nanswer second\n",
         "first",
         {}},
    };
    for (const Case& c : cases) {
        GameRun run = ask(c.command, c.answers);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(utf8(run.engine->vars.strings[0]), utf8(c.stored)) << c.what;
        EXPECT_EQ(run.messages, boxes(c.refused)) << c.what;
        // The script went on past the dialog after the last answer.
        EXPECT_EQ(run.engine->vars.numeric[1], 1) << c.what;
    }
}

// Here an empty answer is taken as 0, unlike in inputstr, where it is refused unless the limit is
// 0 bytes.
TEST(InputDialogs, NumberAnswersAreDecimalDigits) {
    struct Case {
        const char* what;
        std::string answers;
        int32_t stored;
        std::vector<Refused> refused;
    };
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
    const Case cases[] = {
        {"digits", "answer 123\n", 123, {}},
        {"a minus sign first", "answer -56\n", -56, {}},
        {"an empty answer is 0", "answer\n", 0, {}},
        {"a lone minus sign is 0", "answer -\n", 0, {}},
        {"a minus sign later is refused", "answer 1-2\nanswer 7\n", 7, {kNotANumber}},
        {"a plus sign is refused", "answer +3\nanswer 8\n", 8, {kNotANumber}},
        {"a full-width digit is refused", "answer ３\nanswer 9\n", 9, {kNotANumber}},
        {"past 32 bits the number wraps", "answer 4294967297\n", 1, {}},
    };
    for (const Case& c : cases) {
        // %0 starts at 99 so that an expected 0 can only come from the dialog having stored it.
        GameRun run = ask("mov %0,99\ninputnum %0,\"数\"", c.answers);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[0], c.stored) << c.what;
        EXPECT_EQ(run.messages, boxes(c.refused)) << c.what;
    }
}

// With no answer left the game waits for the player, as it would at a click
// wait nobody answers: the run ends there.
TEST(InputDialogs, ADialogWithoutAnAnswerEndsTheRun) {
    // Ten letters exceed the 8 bytes, so the only answer is used up by the refusal and the dialog
    // is left waiting.
    GameRun run = ask("inputstr $0,\"名前\",8,0", "answer abcdefghij\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.messages, boxes({kTooLong}));
    // The marker after the command was not reached, yet the status is still 0: running out of
    // answers is no error.
    EXPECT_EQ(run.engine->vars.numeric[1], 0);
}

TEST(InputDialogs, Errors) {
    const std::string start(kEmptyDefinitions);
    // Each row holds a label, the whole script, and the title and message of the fatal box. In the
    // last row the text ends after the limit, where the comma before the flag is due.
    expectFatalErrors({
        {"inputstr into a number", start + "inputstr %0,\"a\",8,0\n", "構文エラー",
         "inputstrの第一引数は文字変数です。"},
        {"input into a number", start + "input %0,\"a\",\"b\",8,0\n", "構文エラー",
         "inputの第一引数は文字変数です。"},
        {"inputnum into a string", start + "inputnum $0,\"a\"\n", "構文エラー",
         "inputnumの第一引数は数字変数です。"},
        {"inputstr without its flag", start + "inputstr $0,\"a\",8\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
    });
}

}  // namespace
}  // namespace velkan::test
