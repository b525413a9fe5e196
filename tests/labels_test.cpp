// The label index and jumps by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/labels.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;

// Labels run from *l0 to *l(count - 1), one a line, so 4998 of them end at *l4997.
std::string manyLabels(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "*l" + std::to_string(i) + "\n";
    return text;
}

// The index alone, as the start-up builds it before anything runs.
TestEngine indexed(const std::string& text) {
    TestEngine t;
    // The text is not read from a game directory here, so its length has to be set along with it.
    t.engine->script.text = text;
    t.engine->script.scriptLength = int32_t(text.size());
    buildLabelIndex(*t.engine);
    return t;
}

// In this text abc stands at 7, mov at 24 and the end at 59. Blanks before the star and after the
// name are skipped, and capitals in the name do not count. A star behind other text or a semicolon
// makes no label.
TEST(LabelIndex, PositionIsTheNextLineOrTheTextAfterTheName) {
    const std::string text = "*first\nabc\n  \t*Second   mov %0,1\n;*comment\nx *inline\n*last\n";
    TestEngine t = indexed(text);
    const LabelIndex& labels = t.engine->labels;
    ASSERT_EQ(labels.entries.size(), 3u);
    EXPECT_EQ(labels.find("first")->position, int32_t(text.find("abc")));
    EXPECT_EQ(labels.find("second")->position, int32_t(text.find("mov")));
    EXPECT_EQ(labels.find("last")->position, int32_t(text.size()));  // the NUL
    EXPECT_EQ(labels.find("comment"), nullptr);
    EXPECT_EQ(labels.find("inline"), nullptr);
    EXPECT_EQ(t.engine->script.scriptCursor, int32_t(text.size()));
}

// *define and *start count too: 4998 + 2 = 5000. The jump goes to the last label, past all the
// others.
TEST(LabelIndex, FiveThousandLabelsFit) {
    GameRun run = runScript("*define\ngame\n*start\ngoto *l4997\n" + manyLabels(4998) + "end\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->labels.entries.size(), 5000u);
}

// %0 staying 0 shows that the jump passed over *skipped, which is therefore not logged either. The
// goto behind the name *scene_1 runs, as a label's position may lie on its own line.
TEST(Jumps, ReachTheLabelInAnyCaseAndLogIt) {
    GameRun run = runGameBody(
        "goto *Scene_1\n*skipped\nmov %0,1\n*scene_1 goto *after\n"
        "*after\nmov %1,1\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[0], 0);
    EXPECT_EQ(run.engine->vars.numeric[1], 1);
    // Passing a label line logs it as a jump does; "after" both ways, once.
    EXPECT_THAT(run.engine->labelLog.names(), ElementsAre("DEFINE", "START", "SCENE_1", "AFTER"));
}

// 4999 labels with *define and *start make 5001, one too many. The label at the very end is found,
// so that run fails for want of text after it, not for a missing label.
TEST(Labels, ErrorsEndTheRun) {
    expectFatalErrors({
        {"defined twice, any case", "*define\ngame\n*Start\n*start\n", "エラー",
         "ラベル*startの多重定義です。"},
        {"5001 labels", "*define\ngame\n*start\n" + manyLabels(4999), "エラー",
         "ラベルが5000を超えました。"},
        {"missing label, lower-cased by the reader",
         std::string(kEmptyDefinitions) + "goto *NoSuch\n", "ラベルエラー",
         "ラベル*nosuchは存在しません"},
        {"missing label, named by a string as written",
         std::string(kEmptyDefinitions) + "goto \"*NoSuch\"\n", "ラベルエラー",
         "ラベル*NoSuchは存在しません"},
        {"a commented label is none", std::string(kEmptyDefinitions) + "goto *x\n;*x\n",
         "ラベルエラー", "ラベル*xは存在しません"},
        {"a label at the very end", std::string(kEmptyDefinitions) + "goto *last\n*last\n",
         "スクリプトエラー", "ファイルの終端に達しました。"},
    });
}

}  // namespace
}  // namespace velkan::test
