// The variable banks, their bounds, aliases and the arithmetic commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/random.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;

// One script run and the numeric variable to inspect after it. Definitions must end with a newline
// when not empty, because runWith puts "game" straight after them.
struct Case {
    const char* what;
    std::string definitions;  // between "*define" and "game"
    std::string body;
    int variable;
    int32_t expected;
};

GameRun runWith(const std::string& definitions, const std::string& body) {
    return runScript("*define\n" + definitions + "game\n*start\n" + body + "\nend\n");
}

TEST(Arithmetic, CommandsComputeAndWrap) {
    // Results keep the low 32 bits: 65536 * 65536 is 2^32 and leaves 0. Dividing the most negative
    // number by -1 has no 32-bit result and is undefined in C++, so the engine has to treat it
    // specially. The values of mov3 are read one by one: 5 goes to %0, then %1 takes it from %0
    // and %2 from %1. In "%%1" the 9 held in %1 names the destination %9. Three kana count 6
    // bytes, two each, not the three they take in UTF-8.
    const Case cases[] = {
        {"add", "", "mov %0,40:add %0,2", 0, 42},
        {"add wraps", "", "mov %0,2147483647:add %0,1", 0, INT32_MIN},
        {"sub", "", "mov %0,5:sub %0,7", 0, -2},
        {"sub wraps", "", "mov %0,-2147483648:sub %0,1", 0, INT32_MAX},
        {"inc", "", "mov %0,2147483647:inc %0", 0, INT32_MIN},
        {"dec", "", "dec %0", 0, -1},
        {"mul wraps", "", "mov %0,65536:mul %0,65536", 0, 0},
        {"mul negative", "", "mov %0,-3:mul %0,7", 0, -21},
        {"div truncates toward zero", "", "mov %0,-7:div %0,2", 0, -3},
        {"mod keeps the sign of the dividend", "", "mov %0,-7:mod %0,2", 0, -1},
        {"div of the most negative by -1 wraps", "", "mov %0,-2147483648:div %0,-1", 0, INT32_MIN},
        {"mod of the most negative by -1", "", "mov %0,-2147483648:mod %0,-1", 0, 0},
        {"rnd of 1", "", "mov %0,9:rnd %0,1", 0, 0},
        {"rnd2 of one value", "", "rnd2 %0,3,3", 0, 3},
        {"rnd2 of negative values", "", "rnd2 %0,-5,-5", 0, -5},
        {"mov3", "", "mov3 %4,1,2,3", 6, 3},
        {"mov10", "", "mov10 %10,1,2,3,4,5,6,7,8,9,10", 19, 10},
        {"mov3 reads what it just stored", "", "mov3 %0,5,%0,%1", 2, 5},
        {"destination through an alias", "numalias slot,7\n", "mov %slot,3", 7, 3},
        {"destination through a variable", "", "mov %1,9:mov %%1,4", 9, 4},
        {"atoi", "", "atoi %0,\"  12abc\"", 0, 12},
        {"atoi with a sign", "", "atoi %0,\"-8\"", 0, -8},
        {"atoi without digits", "", "mov %0,5:atoi %0,\"abc\"", 0, 0},
        {"len counts bytes", "", "len %0,\"あいう\"", 0, 6},
        {"alias value", "numalias speed,5\nstralias speed,\"x\"\n", "mov %0,speed", 0, 5},
    };
    // The cases get a fresh run each, so variables that a body does not set start from 0, as "dec
    // %0" giving -1 relies on.
    for (const auto& c : cases) {
        GameRun run = runWith(c.definitions, c.body);
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[c.variable], c.expected) << c.what;
    }
}

TEST(Arithmetic, StringCommands) {
    // "speed" is defined as a string and as a number; the destination $3 makes mov choose the
    // string. %2 was never set, so itoa turns it into "0", and add on a string variable appends.
    GameRun run = runWith("stralias speed,\"x\"\nnumalias speed,5\n",
                          "itoa $0,-45:itoa $1,%2\n"
                          "mov $2,\"a\":add $2,\"b\"\n"
                          "mov $3,speed:mov $4,\"\"\n"
                          "mov $5,\"old\":mov $5,\"new\"");
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& strings = run.engine->vars.strings;
    EXPECT_EQ(strings[0], "-45");
    EXPECT_EQ(strings[1], "0");
    EXPECT_EQ(strings[2], "ab");
    EXPECT_EQ(strings[3], "x");
    EXPECT_EQ(strings[4], "");
    EXPECT_EQ(strings[5], "new");
}

TEST(Bounds, LimitsApplyAtEveryBoundsPass) {
    // A pass clamps the variables that have limits, whichever variable the command wrote, so a 9
    // stored by atoi or len stays until the next mov anywhere. In mov3 the pass comes after the
    // last store: %2 copies the 9 from %1 before %1 is cut to 5. With bounds 8 and 5 the lower one
    // has the last word, so 1 becomes 8. An upper bound of -1 turns off the lower one too, which
    // is why -50 stays below -10.
    const Case cases[] = {
        {"above the upper bound", "intlimit 10,0,5\n", "mov %10,9", 10, 5},
        {"below the lower bound", "intlimit 10,0,5\n", "mov %10,-3", 10, 0},
        {"lower bound above the upper wins", "intlimit 10,8,5\n", "mov %10,1", 10, 8},
        {"atoi runs no pass", "intlimit 10,0,5\n", "atoi %10,\"9\"", 10, 9},
        {"the next mov anywhere clamps it", "intlimit 10,0,5\n", "atoi %10,\"9\":mov %0,0", 10, 5},
        {"len runs no pass", "intlimit 10,0,5\n", "len %10,\"abcdefg\"", 10, 7},
        {"upper bound -1 means free", "intlimit 10,-10,-1\n", "mov %10,-50", 10, -50},
        {"bounds through add", "intlimit 3,0,100\n", "mov %3,99:add %3,5", 3, 100},
        {"mov3 clamps after its stores", "intlimit 1,0,5\n", "mov3 %0,1,9,%1", 2, 9},
        {"mov3 clamps what it stored", "intlimit 1,0,5\n", "mov3 %0,1,9,2", 1, 5},
        {"later intlimit replaces", "intlimit 10,0,5\nintlimit 10,0,-1\n", "mov %10,9", 10, 9},
        {"the number is the variable", "intlimit 10,0,5\n", "mov %0,9", 0, 9},
        {"%n names the variable held in n", "mov %0,10\nintlimit %0,0,5\n", "mov %10,9", 10, 5},
    };
    for (const auto& c : cases) {
        GameRun run = runWith(c.definitions, c.body);
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[c.variable], c.expected) << c.what;
    }
}

TEST(Variables, ResetClearsLocalsAndKeepsGlobals) {
    // The definition block runs before the game's start resets the locals.
    GameRun run = runWith("mov %199,1:mov %200,2:mov $199,\"a\":mov $4095,\"b\"\n", "");
    ASSERT_EQ(run.status, 0) << run.messages;
    const Variables& vars = run.engine->vars;
    // 199 and 200 lie on either side of the border between locals and globals, so a shift by one
    // would show.
    EXPECT_EQ(vars.numeric[199], 0);
    EXPECT_EQ(vars.numeric[200], 2);
    EXPECT_EQ(vars.strings[199], "");
    EXPECT_EQ(vars.strings[4095], "b");
}

TEST(Random, GeneratorFollowsItsRecurrence) {
    TestEngine t;
    // A fixed seed makes the sequence repeatable.
    seedRandom(*t.engine, 1);
    std::vector<int32_t> results;
    for (int i = 0; i < 5; ++i) results.push_back(nextRandom(*t.engine));
    // These are the values of state * 214013 + 2531011 with bits 16 to 30 as the result. From seed
    // 1 the state becomes 2745024, and that divided by 65536 gives 41.
    EXPECT_THAT(results, ElementsAre(41, 18467, 6334, 26500, 19169));
}

TEST(Random, RndStaysWithinItsRange) {
    // The script checks itself: 200 rounds set %9 to 1 if a value falls outside 0 to 5 for rnd or
    // -3 to 3 for rnd2, where both ends are allowed. One bad round is enough, since nothing sets
    // %9 back. It does not test that the values are spread evenly.
    GameRun run = runGameBody(
        "*again\nrnd %1,6:rnd2 %2,-3,3\n"
        "if %1<0 mov %9,1\nif %1>5 mov %9,1\nif %2<-3 mov %9,1\nif %2>3 mov %9,1\n"
        "inc %0:if %0<200 goto *again\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[9], 0);
}

TEST(Aliases, DefinedOnlyOnceAndAtMost4096) {
    std::string manyNumeric, manyString;
    // The loop includes 4096, so it makes 4097 definitions, one more than fits.
    for (int i = 0; i <= 4096; ++i) {
        manyNumeric += "numalias n" + std::to_string(i) + "," + std::to_string(i) + "\n";
        manyString += "stralias s" + std::to_string(i) + ",\"x\"\n";
    }
    // The second numeric name is written "Speed" and still clashes with "speed", so alias names
    // ignore case, and the message gives the lower-case form. The scripts stop inside the
    // definition block and need no "game".
    expectFatalErrors({
        {"numeric twice", "*define\nnumalias speed,1\nnumalias Speed,2\n", "エラー",
         "数字エイリアスspeedが二重定義されています。"},
        {"string twice", "*define\nstralias name,\"a\"\nstralias name,\"b\"\n", "エラー",
         "文字列エイリアスnameが二重定義されています。"},
        {"4097 numeric", "*define\n" + manyNumeric, "エラー", "数字エイリアスが多すぎます。"},
        {"4097 string", "*define\n" + manyString, "エラー", "文字列エイリアスが多すぎます。"},
    });
    // Cutting at the last "numalias" drops n4096 and leaves exactly 4096 definitions. The highest,
    // n4095, must still be found, which shows that the limit itself is usable.
    GameRun run = runScript("*define\n" + manyNumeric.substr(0, manyNumeric.rfind("numalias")) +
                            "game\n*start\nmov %0,n4095\nend\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[0], 4095);
}

TEST(Arithmetic, ErrorsEndTheRun) {
    const std::string start(kEmptyDefinitions);
    // The title tells the kinds of failure apart: a wrong kind of argument is a syntax error,
    // division by zero has a title of its own, and a value out of range is a plain error. "mov10
    // %4090" would fill 4090 to 4099, so the message names 4096, the first number past the end.
    std::vector<ErrorCase> cases = {
        {"mov", start + "mov 1,2\n", "構文エラー", "movの第一引数は数字／文字変数です。"},
        {"add", start + "add x,2\n", "構文エラー", "addの第一引数は数字／文字変数です。"},
        {"sub", start + "sub $0,2\n", "構文エラー", "subの第一引数は数字変数です。"},
        {"inc", start + "inc $0\n", "構文エラー", "incの引数は数字変数です。"},
        {"dec", start + "dec 0\n", "構文エラー", "decの引数は数字変数です。"},
        {"mul", start + "mul $0,2\n", "構文エラー", "mulの第一引数は数字変数です。"},
        {"div", start + "div $0,2\n", "構文エラー", "divの第一引数は数字変数です。"},
        {"mod", start + "mod $0,2\n", "構文エラー", "modの第一引数は数字変数です。"},
        {"rnd", start + "rnd $0,2\n", "構文エラー", "rndの第一引数は数字変数です。"},
        {"rnd2", start + "rnd2 $0,2,3\n", "構文エラー", "rnd2の第一引数は数字変数です。"},
        {"itoa", start + "itoa %0,2\n", "構文エラー", "itoaの第一引数は文字変数です。"},
        {"atoi", start + "atoi $0,\"2\"\n", "構文エラー", "atoiの第一引数は数字変数です。"},
        {"len", start + "len $0,\"2\"\n", "構文エラー", "lenの第一引数は数字変数です。"},
        {"div by zero", start + "mov %0,5:div %0,0\n", "０除算エラー", "０で除算しました。"},
        {"mod by zero", start + "mov %1,0:mod %0,%1\n", "０除算エラー", "０で剰余演算しました。"},
        {"rnd of 0", start + "rnd %0,0\n", "エラー", "rndの第二引数は1以上の数字です。"},
        {"rnd of a negative", start + "rnd %0,-4\n", "エラー", "rndの第二引数は1以上の数字です。"},
        {"rnd2 with an empty range", start + "rnd2 %0,3,2\n", "エラー",
         "rnd2の第三引数は第二引数以上の数字です。"},
        {"mov10 beyond the banks", start + "mov10 %4090,1,2,3,4,5,6,7,8,9,10\n", "エラー",
         "変数番号4096は範囲外です。（0～4095）"},
        {"intlimit beyond the banks", "*define\nintlimit 4096,0,1\n", "エラー",
         "変数番号4096は範囲外です。（0～4095）"},
    };
    // mov3 to mov10 take only numeric destinations, unlike plain mov. The scripts also give too
    // few values, yet the report is about $0, so the destination must be checked before the values
    // are read.
    for (int count = 3; count <= 10; ++count) {
        std::string name = "mov" + std::to_string(count);
        cases.push_back(
            {"movN", start + name + " $0,1\n", "構文エラー", name + "の第一引数は数字変数です。"});
    }
    expectFatalErrors(cases);
}

}  // namespace
}  // namespace velkan::test
