#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "archive_builder.h"
#include "archive_game.h"
#include "picture_fixtures.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;

// A game that ships the test plug-in as "plugins/TestPak.spi.so" and an
// archive it reads.
void shipPlugin(ArchiveGame& game, const std::string& archive) {
    fs::create_directories(game.dir.path() + "/plugins");
    fs::copy_file(VELKAN_TEST_ARCHIVE_PLUGIN, game.dir.path() + "/plugins/TestPak.spi.so");
    game.dir.write("Data.TPK", archive);
}

TEST(ArchivePlugin, MemberComesThroughTheLibrary) {
    ArchiveGame game;
    shipPlugin(game, "bgm\\title.mid=plug-in bytes\n");
    // Lowered to "plugins\testpak.spi": found in any case, with ".so" added.
    game.start("arc \"data.tpk|Plugins\\TestPak.SPI\"\n");
    auto file = game.find("Bgm/Title.mid");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->temporary);
    // The plug-in wrote "title.mid"; callers see the request's base name.
    EXPECT_EQ(fs::path(file->path).filename(), "Title.mid");
    EXPECT_EQ(ArchiveGame::contents(file->path), "plug-in bytes");
    releaseResource(*file);
    EXPECT_TRUE(fs::is_empty(game.tempDir()));
}

TEST(ArchivePlugin, TheSameLibraryIsLoadedOnce) {
    ArchiveGame game;
    shipPlugin(game, "a=1\n");
    game.dir.write("other.tpk", "b=2\n");
    game.start("arc \"data.tpk|plugins\\testpak.spi\"\narc \"other.tpk|plugins\\testpak.spi\"\n");
    EXPECT_EQ(ArchiveGame::contents(game.find("b")->path), "2");
    EXPECT_EQ(ArchiveGame::contents(game.find("a")->path), "1");
    EXPECT_EQ(game.engine().resources.pluginLibraries.slotsUsed(), 1u);
}

// Every way a plug-in can fail passes the binding over for the next one.
TEST(ArchivePlugin, FailuresPassTheBindingOver) {
    ArchiveGame game;
    shipPlugin(game, "fails=!fail\nsilent=!nothing\nnowhere=x\n");
    game.dir.write(
        "fallback.pak",
        plainArchive({storedMember("fails", "fallback"), storedMember("silent", "fallback"),
                      storedMember("nowhere", "fallback"), storedMember("unknown", "fallback")}));
    game.start(
        "arc \"data.tpk|missing\\library.spi\"\n"
        "arc \"data.tpk|data.tpk\"\n"  // a file that is no library
        "arc \"data.tpk|plugins\\testpak.spi\"\n"
        "arc \"fallback.pak|pakreadr.dll\"\n");
    for (const char* name : {"fails", "silent", "nowhere", "unknown"}) {
        auto file = game.find(name);
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(ArchiveGame::contents(file->path), "fallback") << name;
    }
    EXPECT_EQ(game.engine().resources.pluginLibraries.slotsUsed(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(game.tempDir()), {}), 4);  // no leftovers
}

TEST(ArchivePlugin, FullLibraryTablePassesTheBindingOver) {
    ArchiveGame game;
    shipPlugin(game, "a=plug-in\n");
    game.dir.write("fallback.pak", plainArchive({storedMember("a", "fallback")}));
    // The lookback's marks lie loose, so the start opens no plug-in for them.
    for (const char* mark : {"uoncur.bmp", "uoffcur.bmp", "doncur.bmp", "doffcur.bmp"}) {
        game.dir.write(mark, asString(bmpFileOf(pictureOf({{{0, 0, 0}}}))));
    }
    game.start("arc \"data.tpk|plugins\\testpak.spi\"\narc \"fallback.pak|pakreadr.dll\"\n");
    auto& libraries = game.engine().resources.pluginLibraries;
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(libraries.obtain(game.engine().host, game.engine().gameDir,
                                   "other" + std::to_string(i) + ".spi"),
                  nullptr);
    EXPECT_EQ(ArchiveGame::contents(game.find("a")->path), "fallback");
    EXPECT_EQ(libraries.slotsUsed(), 256u);
}

}  // namespace
}  // namespace velkan::test
