#include <gtest/gtest.h>

#include <filesystem>

#include "base/encoding.h"
#include "platform/game_files.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Games unpacked on Linux keep any letter case and usually UTF-8 names; the
// script names files in Shift-JIS with '\' between directories.
TEST(GameFiles, FindsFilesAsTheScriptNamesThem) {
    GameDir dir;
    dir.write("Sys/Girl.BMP", "girl");
    dir.write(sjisToUtf8("背景/表紙.bmp"), "cover");  // 表 is 0x95 0x5C
    dir.write("ソ.txt", "sjis name");                 // a Shift-JIS name on disk
    const GameDirectory game(dir.path());
    struct Case {
        std::string name;
        std::optional<std::string> contents;
    };
    const Case cases[] = {
        {"sys\\girl.bmp", "girl"}, {"SYS/GIRL.bmp", "girl"},           {"背景\\表紙.bmp", "cover"},
        {"ソ.txt", "sjis name"},   {"sys\\nothing.bmp", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto bytes = game.read(c.name);
        ASSERT_EQ(bytes.has_value(), c.contents.has_value()) << utf8(c.name);
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.contents);
        }
    }
}

TEST(GameFiles, NewFilesKeepTheirCaseInExistingDirectories) {
    GameDir dir;
    dir.write("Save/old.dat", "x");
    const GameDirectory game(dir.path());
    EXPECT_EQ(game.pathForWriting("save\\New.dat"), dir.path() + "/Save/New.dat");
    EXPECT_EQ(game.pathForWriting("SAVE\\OLD.DAT"), dir.path() + "/Save/old.dat");
}

// Tests and regression runs keep several engines in one process.
TEST(GameFiles, EachGameDirectoryFindsOnlyItsOwnFiles) {
    GameDir first;
    GameDir second;
    first.write("0.txt", "*define\ngame\n*start\nmov %1,1\nend\n");
    second.write("0.txt", "*define\ngame\n*start\nmov %1,2\nend\n");
    const auto cwd = std::filesystem::current_path();
    GameRun a = runGame(first);
    GameRun b = runGame(second);
    EXPECT_EQ(a.engine->vars.numeric[1], 1);
    EXPECT_EQ(b.engine->vars.numeric[1], 2);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
}

TEST(GameFiles, TellsNamesThatLeadOutOfTheGameDirectory) {
    const std::pair<std::string, bool> cases[] = {
        {"x.bmp", true},
        {"sub\\..\\x.bmp", true},
        {".\\sub/./x.bmp", true},
        {"表..\\..\\x.bmp", true},  // 表's second byte is '\\', not a separator
        {"..\\x.bmp", false},
        {"sub\\..\\..\\x.bmp", false},
        {"sub/../../x.bmp", false},
        {"\\tmp\\x.bmp", false},
        {"/tmp/x.bmp", false},
        {"C:\\x.bmp", false},
        {"\x81/x.bmp", true},  // a lead byte before '/' stands alone
        {"\x81/..\\..\\x.bmp", false},
    };
    for (const auto& [name, inside] : cases) EXPECT_EQ(staysInGameDir(name), inside) << utf8(name);
}

}  // namespace
}  // namespace velkan::test
