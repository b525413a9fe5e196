// Arguments as scripts write them: numbers, strings, labels, colours and the
// variables they name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/program_exit.h"
#include "engine/readers.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// One script that leaves its result in %0. The two code fields are placed into a complete script,
// so `definitions` must end with a line break when it is not empty, while `body` needs none.
struct NumberCase {
    const char* what;
    std::string definitions;  // between "*define" and "game"
    std::string body;         // ends by storing into %0
    int32_t expected;
};

// Numbers are kept in 32 bits and larger literals wrap: 4294967297 is 2^32 + 1 and becomes 1.
// `%%3` is resolved from the inside out: %3 holds 5, so the value is that of %5, which is 42. A
// sign with no digits counts as 0.
TEST(NumberArgument, LiteralsVariablesAndAliases) {
    const NumberCase cases[] = {
        {"negative literal", "", "mov %0, -12", -12},
        {"plus sign", "", "mov %0,+7", 7},
        {"sign alone", "", "mov %0,-", 0},
        {"blanks around", "", "mov %0 ,\t 3 ", 3},
        {"variable", "", "mov %4,9:mov %0,%4", 9},
        {"variable of a variable", "", "mov %3,5:mov %5,42:mov %0,%%3", 42},
        {"alias in any case", "numalias speed,5\n", "mov %1,SPEED:mov %0,Speed", 5},
        {"alias names the variable", "numalias slot,6\n", "mov %slot,8:mov %0,%6", 8},
        {"first alias of a name wins", "numalias a1,1\nnumalias a2,2\n", "mov %0,a2", 2},
        {"18 digits wrap", "", "mov %0,999999999999999999", -1486618625},
        {"negative 18 digits wrap", "", "mov %0,-999999999999999999", 1486618625},
        {"2^32 + 1", "", "mov %0,4294967297", 1},
    };
    for (const auto& c : cases) {
        GameRun run =
            runScript("*define\n" + c.definitions + "game\n*start\n" + c.body + "\nend\n");
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[0], c.expected) << c.what;
    }
}

TEST(StringArgument, LiteralsVariablesAndAliases) {
    // The longest literal a script may hold; a string of 255 bytes ends the run, as the error
    // cases at the end of this file show.
    const std::string longest(254, 'x');
    GameRun run = runScript(
        "*define\nstralias title,\"題名\"\ngame\n*start\n"
        "mov $1,\"" +
        longest +
        "\"\n"
        "mov %1,2:mov $2,\"two\":mov $3,$%1\n"
        "mov $4,TITLE\n"
        "mov $5,\"a;b:c*d\"\n"
        "end\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& strings = run.engine->vars.strings;
    EXPECT_EQ(strings[1], longest);
    // The number of a string variable may itself be a variable: %1 holds 2, so `$%1` is $2.
    EXPECT_EQ(strings[3], "two");
    EXPECT_EQ(strings[4], std::string("題名"));
    // Semicolon, colon and star mean something to a script outside quotes, but within them they
    // are plain text.
    EXPECT_EQ(strings[5], "a;b:c*d");
}

// A string variable keeps whatever `add` gives it; read back as an argument
// it fills at most a 255-byte buffer and never splits a character.
TEST(StringArgument, LongVariableIsCutWhenReadBack) {
    // A character takes two bytes here, so this is 200 bytes long, and the three pieces joined
    // below make 600. The text is built up with `add` because one literal could not hold it.
    std::string kana;
    for (int i = 0; i < 100; ++i) kana += "あ";
    GameRun run = runGameBody("mov $0,\"" + std::string(200, 'a') +
                              "\"\n"
                              "add $0,\"" +
                              std::string(200, 'b') +
                              "\"\n"
                              "len %0,$0:mov $1,$0\n"
                              "mov $2,\"" +
                              kana + "\":add $2,\"" + kana + "\":add $2,\"" + kana +
                              "\"\n"
                              "len %2,$2\n"
                              "end\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const Engine& e = *run.engine;
    EXPECT_EQ(e.vars.strings[0], std::string(200, 'a') + std::string(200, 'b'));
    // The variable holds all 400 bytes, but `len` takes it as an argument and so sees the
    // shortened copy. The `mov` to $1 is cut in the same way.
    EXPECT_EQ(e.vars.numeric[0], 255);
    EXPECT_EQ(e.vars.strings[1], e.vars.strings[0].substr(0, 255));
    EXPECT_EQ(e.vars.strings[2].size(), 600u);
    // A 255th byte would be the first half of the 128th character, so the cut falls one byte
    // earlier.
    EXPECT_EQ(e.vars.numeric[2], 254);  // 127 two-byte characters
}

TEST(StringArgument, LogConditionsPickTheFirstStringWhenSeen) {
    GameDir dir;
    // Prepares what an earlier run would have seen. `filelog` in the script is needed for the file
    // to be loaded.
    dir.write("Velkflog.dat", logFileBytes({"BG1.BMP", "EV\\EV01.BMP"}));
    // Round brackets ask the file log and square ones the label log; a logged name picks the first
    // string, otherwise the second is taken. Names are normalised before the search, so
    // ev/ev01.bmp finds EV\EV01.BMP. The label log answers although `labellog` is absent, as it is
    // kept in memory anyway.
    dir.write("0.txt",
              "*define\nfilelog\ngame\n*start\n"
              "mov $0,(\"bg1.bmp\") \"a.bmp\" \"b.bmp\"\n"
              "mov $1,( \"BG1.BMP\" )\"a.bmp\"\"b.bmp\"\n"
              "mov $2,(\"bg2.bmp\") \"a.bmp\" \"b.bmp\"\n"
              "mov $3,(\"ev/ev01.bmp\") \"seen\" \"unseen\"\n"
              "mov $4,[*start] \"seen\" \"unseen\"\n"
              "mov $5,[ *elsewhere ] \"seen\" \"unseen\"\n"
              "mov $6,[\"*START\"] \"seen\" \"unseen\"\n"
              "end\n*elsewhere\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& strings = run.engine->vars.strings;
    EXPECT_EQ(strings[0], "a.bmp");
    EXPECT_EQ(strings[1], "a.bmp");
    EXPECT_EQ(strings[2], "b.bmp");
    EXPECT_EQ(strings[3], "seen");
    EXPECT_EQ(strings[4], "seen");
    // The label exists in the script but the run ends before reaching it; what counts is having
    // been there.
    EXPECT_EQ(strings[5], "unseen");
    EXPECT_EQ(strings[6], "seen");
}

TEST(LabelArgument, StarNameOrStringBeginningWithStar) {
    // %0 becomes 1 only if both jumps land: the first takes its label from a variable and in
    // another case than the script's, the second from a literal.
    GameRun run = runGameBody(
        "mov $0,\"*There\"\ngoto $0\n*there\ngoto \"*next\"\n"
        "*next\nmov %0,1\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[0], 1);
}

TEST(ColorArgument, SixHexadecimalDigitsAfterTheHash) {
    TestEngine t;
    Engine& e = *t.engine;
    e.script.text = "#75fe1b #75FE1B";
    e.script.scriptLength = int32_t(e.script.text.size());
    // Set to a place that is neither of the positions read, so that a reader which moved the
    // cursor would be noticed.
    e.script.scriptCursor = 3;
    // The position passed in is that of the first digit, after the hash: 1 for the first colour
    // and 9 for the second, whose hash is at 8.
    EXPECT_EQ(readColor(e, 1), 0x75fe1b);
    EXPECT_EQ(readColor(e, 9), 0x75fe1b);
    EXPECT_EQ(e.script.scriptCursor, 3);  // the command moves past it

    // Five digits and then the end of the script: the colour must be refused, not read as a
    // shorter number.
    e.script.text = "#75fe1";
    e.script.scriptLength = int32_t(e.script.text.size());
    EXPECT_THROW(readColor(e, 1), FatalScriptError);
    EXPECT_THAT(t.messages(), ::testing::StartsWith(utf8(
                                  "構文エラー\nカラー指定が間違っています。HTMLと同じ形式（例：#"
                                  "75fe1b）で指定してください。")));
}

// The long cases sit right at the limits. Eighteen digits are accepted and nineteen are not, and
// the message quotes the first eighteen. A name of 254 bytes is still read as a name and fails
// later as an unknown command, while 255 bytes are too long to be a token. Variables run from 0 to
// 4095, so 4096 and -1 are the nearest numbers outside.
TEST(Arguments, ErrorsEndTheRun) {
    const std::string start(kEmptyDefinitions);
    // A row holds its description, the script, the heading of the message and the text below it.
    // The heading is part of what is checked, since it differs with the kind of error.
    expectFatalErrors({
        {"missing comma", start + "mov %0 1\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"19 digits", start + "mov %0,1234567890123456789\n", "構文エラー",
         "数字が長すぎます。:123456789012345678"},
        {"no number", start + "mov %0,nothing\n", "構文エラー",
         "数字がくるべきところに数字がありません。"},
        {"no number after a %", start + "mov %0,%\n", "構文エラー",
         "数字がくるべきところに数字がありません。"},
        {"no string", start + "mov $0,nothing\n", "構文エラー",
         "文字列が来るべきところに文字列がありません。"},
        {"line end in a string", start + "mov $0,\"abc\ndef\"\n", "構文エラー",
         "文字列中に改行が有ります。"},
        {"255-byte string", start + "mov $0,\"" + std::string(255, 's') + "\"\n", "構文エラー",
         "文字列が長すぎます。:" + std::string(254, 's')},
        {"file condition without ')'", start + "mov $0,(\"a\" \"b\" \"c\"\n", "エラー",
         "ファイル文字列指定は(\"ファイル名\")という形式です。"},
        {"label condition without ']'", start + "mov $0,[*start \"b\" \"c\"\n", "エラー",
         "ファイル文字列指定は(\"ファイル名\")という形式です。"},
        {"label string without '*'", start + "goto \"start\"\n", "実行時エラー",
         "ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*"
         "ではありません。"},
        {"no label", start + "goto 5\n", "構文エラー",
         "ラベル名が来るべきところにラベル名が来ませんでした。"},
        {"255-byte name", start + std::string(255, 'n') + "\n", "命令エラー",
         "長すぎるトークンです:" + std::string(255, 'n')},
        {"254-byte name is a name", start + std::string(254, 'n') + "\n", "構文エラー",
         "不正な命令\"" + std::string(254, 'n') + "\"です。"},
        {"variable above the banks", start + "mov %4096,1\n", "エラー",
         "変数番号4096は範囲外です。（0～4095）"},
        {"variable below the banks", start + "mov %0,%-1\n", "エラー",
         "変数番号-1は範囲外です。（0～4095）"},
        {"string variable above the banks", start + "mov $0,$5000\n", "エラー",
         "変数番号5000は範囲外です。（0～4095）"},
    });
}

}  // namespace
}  // namespace velkan::test
