#include <gtest/gtest.h>

#include "platform/encoding.h"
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
    ScopedChdir inside(dir.path());
    struct Case {
        std::string name;
        std::optional<std::string> contents;
    };
    const Case cases[] = {
        {"sys\\girl.bmp", "girl"}, {"SYS/GIRL.bmp", "girl"},           {"背景\\表紙.bmp", "cover"},
        {"ソ.txt", "sjis name"},   {"sys\\nothing.bmp", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto bytes = readGameFile(c.name);
        ASSERT_EQ(bytes.has_value(), c.contents.has_value()) << utf8(c.name);
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.contents);
        }
    }
}

TEST(GameFiles, NewFilesKeepTheirCaseInExistingDirectories) {
    GameDir dir;
    dir.write("Save/old.dat", "x");
    ScopedChdir inside(dir.path());
    EXPECT_EQ(gameFilePathForWriting("save\\New.dat"), "Save/New.dat");
    EXPECT_EQ(gameFilePathForWriting("SAVE\\OLD.DAT"), "Save/old.dat");
}

TEST(GameFiles, TellsNamesThatLeadOutOfTheGameDirectory) {
    const std::pair<std::string, bool> cases[] = {
        {"x.bmp", true},           {"sub\\..\\x.bmp", true},      {".\\sub/./x.bmp", true},
        {"表..\\..\\x.bmp", true},  // 表's second byte is '\\', not a separator
        {"..\\x.bmp", false},      {"sub\\..\\..\\x.bmp", false}, {"sub/../../x.bmp", false},
        {"\\tmp\\x.bmp", false},   {"/tmp/x.bmp", false},
    };
    for (const auto& [name, inside] : cases) EXPECT_EQ(staysInGameDir(name), inside) << utf8(name);
}

}  // namespace
}  // namespace velkan::test
