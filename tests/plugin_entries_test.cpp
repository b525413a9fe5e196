/*
 * Checks that spi lines in a script's definition block fill the engine's list of plug-in entries,
 * by running small scripts and reading the list back, and that a lookup by extension picks the
 * right library from a hand-made list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/codecs/plugin_entries.h"
#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string spiLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "spi \"P" + std::to_string(i) + ".SPI|Ext\"\n";
    return lines;
}

TEST(Spi, RegistersLowerCasedEntriesInOrderUpToFifty) {
    // One explicit entry and 49 generated ones, numbered from P0, make exactly 50, so index 49
    // holds P48.
    GameRun run =
        runScript("*define\nspi \"Pic\\Foo.SPI|PNG\"\n" + spiLines(49) + "game\n*start\nend\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    const auto& entries = run.engine->pictures.pluginEntries;
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries[0], "pic\\foo.spi|png");
    EXPECT_EQ(entries[49], "p48.spi|ext");
}

TEST(Spi, TheFiftyFirstEndsTheRun) {
    GameRun run = runScript("*define\n" + spiLines(51) + "game\n*start\nend\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages,
                ::testing::StartsWith(utf8("エラー") + "\n" + utf8("SPI設定が多すぎます。")));
    // The entry over the limit is not stored: the first 50 stay.
    EXPECT_EQ(run.engine->pictures.pluginEntries.size(), 50u);
}

TEST(Spi, BelongsToTheDefinitionBlock) {
    GameRun run = runScript("*define\ngame\n*start\nspi \"a.spi|png\"\nend\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages, HasSubstr(utf8("不正な命令\"spi\"です。")));
}

TEST(Spi, EveryInitialisationPassStartsWithNoEntries) {
    GameDir dir;
    dir.write("0.txt", "*define\nspi \"a.spi|png\"\ngame\n*start\nend\n");
    TestEngine t(dir.path());
    initialisationPass(*t.engine);
    // Were the list not emptied, this second pass would leave the entry twice and ElementsAre
    // would fail.
    initialisationPass(*t.engine);
    EXPECT_THAT(t.engine->pictures.pluginEntries, ElementsAre("a.spi|png"));
}

TEST(Spi, TheFirstEntryForAnExtensionGivesTheLibrary) {
    // The entry without '|' must match no extension, and png stands twice so that order decides:
    // a.spi wins over b.spi.
    const std::vector<std::string> entries = {"no separator", "a.spi|png", "b.spi|png",
                                              "c.spi|tga"};
    EXPECT_EQ(pluginForExtension(entries, "png"), "a.spi");
    EXPECT_EQ(pluginForExtension(entries, "tga"), "c.spi");
    EXPECT_EQ(pluginForExtension(entries, "gif"), std::nullopt);
    EXPECT_EQ(pluginForExtension(entries, ""), std::nullopt);
    EXPECT_EQ(pluginForExtension({}, "png"), std::nullopt);
}

}  // namespace
}  // namespace velkan::test
