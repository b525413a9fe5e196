/*
 * Checks how a resource name becomes a file on disk: a loose file in the game directory wins, then
 * the archive set arc.vka, then the archives bound with `arc`, in the order of their commands. The
 * lookup tests write their files into an ArchiveGame's directory first, call `start` with lines
 * for the definition block, and then compare what `find` returns. A member found in an archive is
 * unpacked to a temporary copy, which lasts until `releaseResource`. The later tests cover damaged
 * archives, the limit and lifetime of bindings, and the messages for missing resources.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive_builder.h"
#include "archive_game.h"
#include "engine/program_exit.h"
#include "program/program.h"
#include "resources/resource_file.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string fileName(const ResourceFile& file) {
    return fs::path(file.path).filename().string();
}

// The copy lies in a directory of its own right inside tempDir.
bool liesInTempDir(ArchiveGame& game, const ResourceFile& file) {
    // Resolving links and ".." first keeps a path that merely begins with tempDir from passing.
    // The two parent_path steps then demand exactly one directory between tempDir and the file.
    fs::path path = fs::weakly_canonical(file.path);
    return path.parent_path().parent_path() == fs::weakly_canonical(game.tempDir()) &&
           fs::is_regular_file(path);
}

// Flattens a lookup's outcome to "title: first line", or "no error" if nothing is thrown, even
// when the name is not found. The text is cut at its first line break because the script position
// may follow there.
std::string errorOf(ArchiveGame& game, const std::string& name) {
    try {
        game.find(name);
    } catch (const FatalScriptError& error) {
        return utf8(error.title) + ": " + utf8(error.text.substr(0, error.text.find('\n')));
    }
    return "no error";
}

// The same name exists loose and archived, and the request differs from the loose file in letter
// case and separator, so it must match despite both.
TEST(ResourceFile, LooseFileComesFirst) {
    ArchiveGame game;
    game.dir.write("BGM/Title.mid", "loose");
    game.dir.write("arc.vka", vkaArchive({storedMember("bgm\\title.mid", "archived")}));
    game.start("vka\n");
    auto file = game.find("bgm\\title.mid");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->temporary);
    EXPECT_EQ(ArchiveGame::contents(file->path), "loose");
    EXPECT_TRUE(fs::is_empty(game.tempDir()));
    // Releasing a file that is not a temporary copy must leave it on disk, or playing a loose file
    // would delete part of the game.
    releaseResource(*file);
    EXPECT_TRUE(fs::exists(game.dir.path() + "/BGM/Title.mid"));
}

TEST(ResourceFile, ArchiveSetMembersBecomeTemporaryCopies) {
    std::string picture(5000, '\0');
    // The values run 0, 30, ... 180 and repeat after seven bytes, which gives LZSS something to
    // copy; 150 and 180 also need the eighth bit.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = char(i % 7 * 30);
    ArchiveGame game;
    game.dir.write("arc.vka", vkaArchive({storedMember("bgm\\title.mid", "MThd stored"),
                                          lzssMember("bg\\room.bmp", picture)}));
    game.start("vka\n");

    auto music = game.find("Bgm/Title.mid");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->temporary);
    EXPECT_EQ(fileName(*music), "Title.mid");  // the request's letter case
    EXPECT_TRUE(liesInTempDir(game, *music));
    EXPECT_EQ(ArchiveGame::contents(music->path), "MThd stored");

    auto room = game.find("BG\\ROOM.BMP");
    ASSERT_TRUE(room);
    EXPECT_EQ(fileName(*room), "ROOM.BMP");
    EXPECT_EQ(ArchiveGame::contents(room->path), picture);

    releaseResource(*music);
    EXPECT_FALSE(fs::exists(music->path));
    EXPECT_TRUE(fs::exists(room->path));
    releaseResource(*room);
    // An empty tempDir shows that the directories made for the copies go too, not just the files
    // in them.
    EXPECT_TRUE(fs::is_empty(game.tempDir()));
    EXPECT_FALSE(game.find("bgm\\missing.mid"));
}

TEST(ResourceFile, WithoutArchiveModeTheArchiveSetIsNotRead) {
    ArchiveGame game;
    game.dir.write("arc.vka", vkaArchive({storedMember("a.txt", "a")}));
    game.start("");
    EXPECT_FALSE(game.find("a.txt"));
}

TEST(ResourceFile, PlainArchivesAreReadByTheProgramForItsReaderName) {
    ArchiveGame game;
    game.dir.write("Data/Music.PAK",
                   plainArchive({storedMember("bgm\\title.mid", "from the plain archive")}));
    game.dir.write("Voice.pak", plainArchive({storedMember("v\\001.wav", "voice")}));
    game.start(
        "vka\n"  // no arc.vka: the bindings are still searched
        "arc \"DATA\\MUSIC.PAK|PAKREADR.DLL\"\n"
        "arc \"voice.pak|c:\\somewhere\\plugins\\PakReadr.dll\"\n");
    auto music = game.find("Bgm/Title.mid");
    ASSERT_TRUE(music);
    EXPECT_EQ(fileName(*music), "title.mid");  // the lookup form's base name
    EXPECT_TRUE(liesInTempDir(game, *music));
    EXPECT_EQ(ArchiveGame::contents(music->path), "from the plain archive");
    auto voice = game.find("V\\001.WAV");
    ASSERT_TRUE(voice);
    EXPECT_EQ(ArchiveGame::contents(voice->path), "voice");
    // No slot is taken, so neither archive was read through a plugin library.
    EXPECT_EQ(game.engine().resources.pluginLibraries.slotsUsed(), 0u);
}

// "a" is in the set and in one.pak, "b" in both bound archives, "c" in the last alone, so the
// three lookups separate the three levels of precedence.
TEST(ResourceFile, ArchiveSetBeforeBindingsAndBindingsInOrder) {
    ArchiveGame game;
    game.dir.write("arc.vka", vkaArchive({storedMember("a", "set")}));
    game.dir.write("one.pak", plainArchive({storedMember("a", "one"), storedMember("b", "one")}));
    game.dir.write("two.pak", plainArchive({storedMember("b", "two"), storedMember("c", "two")}));
    game.start("vka\narc \"one.pak|pakreadr.dll\"\narc \"two.pak|pakreadr.dll\"\n");
    EXPECT_EQ(ArchiveGame::contents(game.find("a")->path), "set");
    EXPECT_EQ(ArchiveGame::contents(game.find("b")->path), "one");
    EXPECT_EQ(ArchiveGame::contents(game.find("c")->path), "two");
}

// Member names cannot place a copy outside tempDir, and no copy overwrites
// another copy or a file the program keeps in tempDir.
TEST(ResourceFile, CopiesStayInTheirOwnPlace) {
    ArchiveGame game;
    game.dir.write("arc.vka", vkaArchive({
                                  storedMember("bgm\\theme.ogg", "music"),
                                  storedMember("se\\theme.ogg", "sound"),
                                  storedMember("..\\..\\escape.txt", "escape"),
                                  storedMember("c:\\windows\\win.ini", "drive"),
                                  storedMember("velktmp.wav", "member"),
                                  storedMember("se\\..", "dots"),
                              }));
    game.start("vka\n");
    std::string ownFile = game.tempDir() + "Velktmp.wav";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // lookups start.
    std::ofstream(ownFile) << "converted sound";

    auto music = game.find("bgm\\theme.ogg");
    auto sound = game.find("se\\theme.ogg");
    ASSERT_TRUE(music && sound);
    EXPECT_NE(music->path, sound->path);
    EXPECT_EQ(ArchiveGame::contents(music->path), "music");
    releaseResource(*sound);
    EXPECT_EQ(ArchiveGame::contents(music->path), "music");

    for (const char* name :
         {"..\\..\\escape.txt", "../../escape.txt", "C:\\Windows\\win.ini", "VelkTmp.wav"}) {
        auto file = game.find(name);
        ASSERT_TRUE(file) << name;
        EXPECT_TRUE(liesInTempDir(game, *file)) << name;
    }
    // tempDir ends in a separator, so the first parent_path strips just that and the second names
    // the directory above. That is where "..\\..\\" would lead from a copy's own directory.
    EXPECT_FALSE(fs::exists(fs::path(game.tempDir()).parent_path().parent_path() / "escape.txt"));
    EXPECT_EQ(ArchiveGame::contents(ownFile), "converted sound");
    EXPECT_FALSE(game.find("se\\.."));  // no file can have that name
}

TEST(ResourceFile, WithoutATemporaryDirectoryNothingIsCopied) {
    ArchiveGame game;
    game.dir.write("arc.vka", vkaArchive({storedMember("a.txt", "a")}));
    game.start("vka\n");
    // The member itself is intact; with nowhere to put a copy the lookup reports not found and
    // does not throw. An empty path must behave the same as a deleted directory.
    fs::remove_all(game.tempDir());
    EXPECT_FALSE(game.find("a.txt"));
    game.engine().resources.tempDir.clear();
    EXPECT_FALSE(game.find("a.txt"));
}

TEST(ResourceFile, SpbPictureAskedForAsAFileIsAnError) {
    ArchiveGame game;
    game.dir.write("arc.vka", vkaArchive({{"cg\\face.spb", 1, "coded", 100}}));
    game.start("vka\n");
    // The request used a slash, but the message shows the name with a backslash.
    EXPECT_EQ(errorOf(game, "cg/face.spb"),
              utf8("エラー") + ": " + utf8("cg\\face.spbが開けませんでした。"));
}

// Broken archives give not found or a clear error; nothing is read or
// written outside the file or a buffer (the suite also runs under
// AddressSanitizer).
TEST(ResourceFile, BrokenArchives) {
    const std::string broken =
        utf8("エラー") + ": " + utf8("アーカイブarc.vkaのファイルm.txtが壊れています。");
    const std::string brokenPlain =
        utf8("エラー") + ": " + utf8("アーカイブdata.pakのファイルm.txtが壊れています。");
    // One literal plus a copy of 17 gives the 18 bytes, each of them 'a', that the last LZSS cases
    // expect.
    std::string lzss = lzssStream({literal('a'), copy(239, 17)});  // 18 bytes
    // Damage to the index itself gives "not found"; a readable entry whose data cannot be right
    // gives the error. The unpacked length is an upper limit for LZSS: 10 is exceeded by the 18
    // bytes and fails, while 100 yields those 18. In the case beyond 32 bits, data start, offset
    // and length add up to 0x200000100, which would wrap to 0x100 in 32-bit arithmetic.
    struct Case {
        const char* what;
        std::string vka;
        std::string plain;
        std::string expected;  // the bytes found, "not found", or the error
    } cases[] = {
        {"a header cut short", std::string("\0\1\0", 3), "", "not found"},
        {"more entries declared than written", vkaIndex(9, 40, {{"x", 0, 0, 1, 1}}), "",
         "not found"},
        {"an entry count larger than the file", vkaIndex(65535, 6, {}), "", "not found"},
        {"a name without its NUL", vkaIndex(1, 6, {}) + "m.txt", "", "not found"},
        {"a name longer than 255 bytes", vkaIndex(1, 300, {{std::string(256, 'm'), 0, 0, 1, 1}}),
         "", "not found"},
        {"an entry cut inside its fields", vkaIndex(1, 6, {{"m.txt", 0, 0, 1, 1}}).substr(0, 16),
         "", "not found"},
        {"data start past the end", vkaIndex(1, 5000, {{"m.txt", 0, 0, 1, 1}}), "", broken},
        {"offset past the end", vkaIndex(1, 20, {{"m.txt", 0, 4000, 1, 1}}), "", broken},
        {"length past the end", vkaIndex(1, 20, {{"m.txt", 0, 0, 4000, 4000}}), "", broken},
        {"offset and length beyond 32 bits",
         vkaIndex(1, 0xFFFFFF00, {{"m.txt", 0, 0xFFFFFF00, 0x300, 0x300}}), "", broken},
        {"a stored member whose unpacked length is past the end",
         vkaArchive({{"m.txt", 0, "abc", 4000}}), "", broken},
        {"an LZSS stream that decodes past its unpacked length",
         vkaArchive({{"m.txt", 2, lzss, 10}}), "", broken},
        {"an LZSS stream cut by the end of the file",
         vkaIndex(1, 20, {{"m.txt", 2, 0, 100, 18}}) + lzss, "", broken},
        {"an unknown kind", vkaArchive({{"m.txt", 7, "abc", 3}}), "", broken},
        {"a false unpacked length reserves nothing", vkaArchive({{"m.txt", 2, lzss, 0xFFFFFFFF}}),
         "", std::string(18, 'a')},
        {"an LZSS stream shorter than its unpacked length", vkaArchive({{"m.txt", 2, lzss, 100}}),
         "", std::string(18, 'a')},
        {"plain: a header cut short", "", std::string("\0", 1), "not found"},
        {"plain: an entry count larger than the file", "", plainIndex(65535, 6, {}), "not found"},
        {"plain: length past the end", "", plainIndex(1, 19, {{"m.txt", 0, 0, 4000, 0}}),
         brokenPlain},
    };
    for (const auto& c : cases) {
        ArchiveGame game;
        if (!c.vka.empty()) game.dir.write("arc.vka", c.vka);
        if (!c.plain.empty()) game.dir.write("data.pak", c.plain);
        // Both sources are set up in each case, though an empty field leaves its archive
        // unwritten. A bound archive that does not exist is passed over without an error.
        game.start("vka\narc \"data.pak|pakreadr.dll\"\n");
        std::string outcome;
        try {
            auto file = game.find("m.txt");
            outcome = file ? ArchiveGame::contents(file->path) : "not found";
        } catch (const FatalScriptError& error) {
            outcome = utf8(error.title) + ": " + utf8(error.text.substr(0, error.text.find('\n')));
        }
        EXPECT_EQ(outcome, c.expected) << c.what;
    }
}

TEST(ArchiveCommands, FiftyFirstBindingEndsTheGame) {
    std::string define = "*define\n";
    for (int i = 0; i < 51; ++i) define += "arc \"a" + std::to_string(i) + ".pak|pakreadr.dll\"\n";
    GameRun run = runScript(define + "game\n*start\nend\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages,
                ::testing::StartsWith(utf8("エラー") + "\n" + utf8("SPI設定が多すぎます。") +
                                      "\n\n0.txt line:52\n"));
}

TEST(ArchiveCommands, BindingsAreMadeAnewAtEachPassAndArchiveModeStays) {
    ArchiveGame game;
    game.start("vka\narc \"Data.PAK|PakReadr.DLL\"\narc \"b/c.pak|x.spi\"\n");
    EXPECT_TRUE(game.engine().resources.archiveMode);
    EXPECT_THAT(game.engine().resources.archiveBindings,
                ::testing::ElementsAre("data.pak|pakreadr.dll", "b/c.pak|x.spi"));
    game.dir.write("0.txt", "*define\narc \"e.pak|pakreadr.dll\"\ngame\n*start\nend\n");
    // The second pass runs on the same engine with a script that lacks `vka`. The old bindings are
    // replaced, not added to, while archive mode stays on once set.
    initialisationPass(game.engine());
    EXPECT_TRUE(game.engine().resources.archiveMode);
    EXPECT_THAT(game.engine().resources.archiveBindings,
                ::testing::ElementsAre("e.pak|pakreadr.dll"));
}

TEST(ResourceReports, MissingResourcesEndTheGameWithTheirMessages) {
    ArchiveGame game;
    game.start("vka\n");
    // Both reports leave by exception after writing their message, so one game can collect the two
    // texts and the checks look for each as a part of the whole.
    EXPECT_THROW(reportMissingArchiveMember(game.engine(), "bg\\none.bmp"), FatalScriptError);
    EXPECT_THROW(reportResourceNotFound(game.engine(), "bgm\\none.mid"), FatalScriptError);
    EXPECT_THAT(game.messages(),
                HasSubstr(utf8("エラー") + "\n" +
                          utf8("VKAアーカイブからファイルbg\\none.bmpがみつかりません") +
                          "\n\n0.txt line:"));
    EXPECT_THAT(game.messages(), HasSubstr(utf8("ロードエラー") + "\n" +
                                           utf8("ファイルbgm\\none.midを開けません。") + "\n\n"));
}

}  // namespace
}  // namespace velkan::test
