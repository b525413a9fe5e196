// The archive tools as authors run them: exit status, what they print, and
// the files they write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>

#include "archive_builder.h"
#include "archive_game.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The outcome of one command; status is its exit code, or -1 when the process did not exit
// normally, as after a signal.
struct ToolRun {
    int status;
    std::string out;
    std::string errors;
};

// Runs the command through the shell with both output streams sent to files in the scratch root,
// then reads them back. Each run overwrites the files of the one before. They lie beside src and
// out, not in them, so a packed or listed directory does not contain them. The scratch path stands
// unquoted in the redirections and so must hold no characters special to the shell.
ToolRun runTool(const GameDir& scratch, const std::string& command) {
    std::string line = command + " >" + scratch.path() + "/.out 2>" + scratch.path() + "/.err";
    // std::system returns a wait status, not an exit code, which is why the next line needs the
    // wait macros: exit code 1 would otherwise appear as 256 on Linux.
    int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.read(".out"), scratch.read(".err")};
}

// Single quotes keep spaces and backslashes from the shell; the path itself must not contain a
// single quote.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string pack(const std::string& dir, const std::string& archive) {
    return std::string(VELKAN_PACKER) + " " + quoted(dir) + " " + quoted(archive);
}
// The options are joined directly to the quoted path, so a caller that passes one must end it with
// a space, as in "--plain ".
std::string list(const std::string& archive, const std::string& options = "") {
    return std::string(VELKAN_LISTER) + " " + options + quoted(archive);
}
std::string extract(const std::string& archive, const std::string& dir,
                    const std::string& options = "") {
    return std::string(VELKAN_EXTRACTOR) + " " + options + quoted(archive) + " " + quoted(dir);
}

// Every file below `dir` with its bytes, by path relative to it.
std::map<std::string, std::string> filesBelow(const GameDir& base, const std::string& dir) {
    std::map<std::string, std::string> files;
    // The iterator throws when the root does not exist, so a tool that created no directory fails
    // the test rather than giving an empty map. Directories leave no entry of their own: an empty
    // one goes unnoticed.
    fs::path root = fs::path(base.path()) / dir;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::string relative = fs::relative(entry.path(), root).string();
            files[relative] = base.read(dir + "/" + relative);
        }
    }
    return files;
}

TEST(ArchiveTools, PackedDirectoryListsExtractsAndPlays) {
    // The seed is fixed, so every run packs the same bytes. Random bytes offer LZSS no repeats to
    // copy, which is what makes the two members holding them come out as stored.
    std::mt19937 random(2);
    std::string noise(300, '\0');
    for (char& c : noise) c = char(random());
    // 2 + 4000 + 100 = 4102 bytes, the size expected in the listing. The long run of one byte is
    // what shrinks.
    std::string bmp = "BM" + std::string(4000, '\x40') + noise.substr(0, 100);
    GameDir scratch;
    // BG and bg are two directories on disk, but lower-casing merges them into one in the archive.
    scratch.write("src/BG/Title.BMP", bmp);
    scratch.write("src/bg/face.JPG", noise);
    const std::string japanese = utf8("音楽/テーマ.txt");  // a file name as Linux keeps it
    scratch.write("src/" + japanese,
                  "「こんにちは」。「こんにちは」。「こんにちは」。");  // 48 bytes
    scratch.write("src/empty.dat", "");
    scratch.write("src/noise.bin", noise);

    ToolRun packed = runTool(scratch, pack(scratch.path() + "/src", scratch.path() + "/arc.vka"));
    ASSERT_EQ(packed.status, 0) << packed.errors;
    // The first total is the sum of the unpacked sizes: 4102 + 2 * 300 + 48 = 4750. The text
    // counts 48 because its 24 characters take two bytes each in Shift-JIS; the empty file adds
    // nothing but still counts as a member.
    EXPECT_EQ(packed.out, "velkan-pack: 5 members, " +
                              std::to_string(bmp.size() + 2 * noise.size() + 48) + " bytes in " +
                              std::to_string(fs::file_size(scratch.path() + "/arc.vka")) +
                              " bytes\n");

    ToolRun listed = runTool(scratch, list(scratch.path() + "/arc.vka"));
    EXPECT_EQ(listed.status, 0) << listed.errors;
    // In lookup form, sorted by their Shift-JIS bytes; BMP compressed, JPEG
    // and what does not shrink stored.
    std::vector<std::string> rows;
    std::istringstream lines(listed.out);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    // A heading, five members and the closing count. The size is asserted because the checks below
    // index the rows directly.
    ASSERT_EQ(rows.size(), 7u);
    // Columns are the method, the size in the archive, the unpacked size and the name. Four
    // backslashes in the literal are two in the pattern, which match one in the output.
    EXPECT_THAT(rows[1], ::testing::MatchesRegex("stored +300 +300  bg\\\\face\\.jpg"));
    EXPECT_THAT(rows[2], ::testing::MatchesRegex("lzss +[0-9]+ +4102  bg\\\\title\\.bmp"));
    EXPECT_THAT(rows[3], ::testing::MatchesRegex("stored +0 +0  empty\\.dat"));
    EXPECT_THAT(rows[4], ::testing::MatchesRegex("stored +300 +300  noise\\.bin"));
    // Listed last because the lead byte of its first character in Shift-JIS lies above all ASCII
    // letters.
    EXPECT_THAT(rows[5],
                ::testing::MatchesRegex("lzss +[0-9]+ +48  " + utf8("音楽\\\\テーマ\\.txt")));
    EXPECT_EQ(rows[6], "5 members");

    ToolRun extracted =
        runTool(scratch, extract(scratch.path() + "/arc.vka", scratch.path() + "/out"));
    EXPECT_EQ(extracted.status, 0) << extracted.errors;
    // Extraction gives the lookup form back, not the names packed: lower case, with / between
    // directories. Only the Japanese name returns unchanged.
    EXPECT_EQ(filesBelow(scratch, "out"), (std::map<std::string, std::string>{
                                              {"bg/face.jpg", noise},
                                              {"bg/title.bmp", bmp},
                                              {"empty.dat", ""},
                                              {"noise.bin", noise},
                                              {japanese, scratch.read("src/" + japanese)},
                                          }));

    // The packed archive also has to work with the engine's own lookup, not just with the
    // extractor. Mixed case in the request still finds the lower-case member.
    ArchiveGame game;
    fs::copy_file(scratch.path() + "/arc.vka", game.dir.path() + "/arc.vka");
    game.start("vka\n");
    EXPECT_EQ(ArchiveGame::contents(game.find("BG\\Title.bmp")->path), bmp);
    EXPECT_EQ(ArchiveGame::contents(game.find("音楽\\テーマ.txt")->path),
              scratch.read("src/" + japanese));
}

TEST(ArchiveTools, ExtractsArchivesWrittenFromTheFormatTables) {
    // The two literals land at window positions 239 and 240. Copying 6 bytes from 239 overlaps its
    // own output and gives "ababab"; copying 2 from position 0, which nothing has written yet,
    // gives two spaces. Together 2 + 6 + 2 = 10 bytes, the size the entry declares.
    std::string stream = lzssStream({literal('a'), literal('b'), copy(239, 6), copy(0, 2)});
    GameDir scratch;
    // The second byte of the first katakana is 0x5C, the same value as a backslash, so splitting
    // the name byte by byte would cut it in half. The name occurs twice to show that the first
    // entry wins.
    scratch.write("hand.vka", vkaArchive({
                                  {"se\\\x83\x5c\x81\x5b\x83\x68.wav", 0, "sword", 5},  // "ソード"
                                  {"text\\abab.txt", 2, stream, 10},
                                  {"cg\\face.spb", 1, "spb coded", 900},
                                  {"se\\\x83\x5c\x81\x5b\x83\x68.wav", 0, "hidden", 6},
                              }));
    ToolRun vka = runTool(scratch, extract(scratch.path() + "/hand.vka", scratch.path() + "/vka"));
    EXPECT_EQ(vka.status, 0) << vka.errors;
    // The member with method 1 comes out still coded, at its 9 stored bytes and not the 900
    // declared. The duplicate name neither overwrites "sword" nor makes the exit status fail.
    EXPECT_EQ(filesBelow(scratch, "vka"), (std::map<std::string, std::string>{
                                              {"cg/face.spb", "spb coded"},
                                              {utf8("se/ソード.wav"), "sword"},
                                              {"text/abab.txt", "abababab  "},
                                          }));

    scratch.write("hand.pak",
                  plainArchive({storedMember("a\\b.txt", "plain member"), storedMember("c", "")}));
    ToolRun plain = runTool(
        scratch, extract(scratch.path() + "/hand.pak", scratch.path() + "/pak", "--plain "));
    EXPECT_EQ(plain.status, 0) << plain.errors;
    EXPECT_EQ(filesBelow(scratch, "pak"),
              (std::map<std::string, std::string>{{"a/b.txt", "plain member"}, {"c", ""}}));
}

TEST(ArchiveTools, ExtractorRefusesNamesThatLeaveTheDirectoryAndBrokenMembers) {
    GameDir scratch;
    // The second name enters a directory before climbing two, so looking only at the start of a
    // name would miss it. good.txt follows the refused names to show that extraction goes on after
    // them. The last entry claims 5000 bytes but has 3.
    scratch.write("bad.vka", vkaArchive({
                                 storedMember("..\\escaped.txt", "x"),
                                 storedMember("a\\..\\..\\escaped2.txt", "x"),
                                 storedMember("\\rooted.txt", "x"),
                                 storedMember("good.txt", "good"),
                                 {"broken.txt", 0, "abc", 5000},
                             }));
    // Extracting one level deeper than the directory checked puts a name that climbs once into
    // out, where filesBelow would see it.
    ToolRun run =
        runTool(scratch, extract(scratch.path() + "/bad.vka", scratch.path() + "/out/inner"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(filesBelow(scratch, "out"),
              (std::map<std::string, std::string>{{"inner/good.txt", "good"}}));
    // Covers the scratch root, which lies above the directory filesBelow looked through.
    EXPECT_FALSE(fs::exists(scratch.path() + "/escaped.txt"));
    EXPECT_THAT(run.errors,
                HasSubstr("..\\escaped.txt: name leads out of the directory; not written\n"));
    EXPECT_THAT(run.errors, HasSubstr("\\rooted.txt: name leads out of the directory"));
    EXPECT_THAT(run.errors, HasSubstr("broken.txt: broken"));
}

TEST(ArchiveTools, PackerRefusesNamesTheGameCannotTellApart) {
    GameDir scratch;
    // Both names become title.txt in lookup form. The test needs a file system that tells case
    // apart, or the second write would replace the first file.
    scratch.write("src/Title.txt", "1");
    scratch.write("src/title.TXT", "2");
    ToolRun run = runTool(scratch, pack(scratch.path() + "/src", scratch.path() + "/arc.vka"));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.errors, HasSubstr("have the same member name"));
    // The refusal must leave no archive behind, not even a partial one.
    EXPECT_FALSE(fs::exists(scratch.path() + "/arc.vka"));
}

// A link is a member under its own name; one that leads out of the packed
// directory would carry any file of the system into the archive.
TEST(ArchiveTools, PackerNamesLinksByTheirOwnPathAndSkipsThoseThatLeadOut) {
    GameDir scratch;
    scratch.write("secret.txt", "outside");
    scratch.write("src/a.txt", "inside");
    scratch.write("src/sub/keep.txt", "kept");
    fs::create_symlink("a.txt", scratch.path() + "/src/beside");
    // This target contains .. but resolves to src/a.txt, still inside. What counts is where the
    // link ends up, not how its target is spelled.
    fs::create_symlink("../a.txt", scratch.path() + "/src/sub/up");
    fs::create_symlink(scratch.path() + "/secret.txt", scratch.path() + "/src/away");
    // From src/sub two steps up reach the scratch root, so this relative link leaves the packed
    // directory just as the absolute one does.
    fs::create_symlink("../../secret.txt", scratch.path() + "/src/sub/climb");
    ToolRun packed = runTool(scratch, pack(scratch.path() + "/src", scratch.path() + "/arc.vka"));
    // Skipped links are reported on the error stream but do not make the packer fail.
    ASSERT_EQ(packed.status, 0) << packed.errors;
    EXPECT_THAT(packed.errors, HasSubstr("away: a link that leads out of the directory; skipped"));
    EXPECT_THAT(packed.errors, HasSubstr("climb: a link that leads out of the directory; skipped"));
    ToolRun extracted =
        runTool(scratch, extract(scratch.path() + "/arc.vka", scratch.path() + "/out"));
    ASSERT_EQ(extracted.status, 0) << extracted.errors;
    // Links arrive as ordinary files holding the bytes of their targets; away and climb must be
    // absent.
    const std::map<std::string, std::string> expected = {
        {"a.txt", "inside"}, {"beside", "inside"}, {"sub/keep.txt", "kept"}, {"sub/up", "inside"}};
    EXPECT_EQ(filesBelow(scratch, "out"), expected);
}

TEST(ArchiveTools, ListerMarksWhatTheGameCannotFindOrRead) {
    GameDir scratch;
    std::string archive = vkaArchive({storedMember("x", "1"),
                                      storedMember("x", "2"),
                                      storedMember("Upper.TXT", "3"),
                                      {"broken", 0, "", 99}});
    // Byte 1 is the low byte of the entry count, which was 4.
    archive[1] = 5;  // one entry more than the index holds
    scratch.write("arc.vka", archive);
    ToolRun run = runTool(scratch, list(scratch.path() + "/arc.vka"));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("  x  (hidden by an earlier entry)\n"));
    EXPECT_THAT(run.out, HasSubstr("  Upper.TXT  (never found: not in lookup form)\n"));
    EXPECT_THAT(run.out, HasSubstr("  broken  (broken: data outside the archive"));
    // Compared whole: the remarks on single members belong to the listing on standard output, and
    // only the short index goes to the error stream.
    EXPECT_EQ(run.errors, "velkan-list: the index ends early: 4 of 5 entries could be read\n");
}

TEST(ArchiveTools, AnArchiveShorterThanItsHeaderIsReportedSo) {
    GameDir scratch;
    scratch.write("short.pak", "\x00\x01\x00");
    const std::string archive = scratch.path() + "/short.pak";
    const std::pair<std::string, std::string> cases[] = {
        {list(archive, "--plain "), "velkan-list"},
        {list(archive), "velkan-list"},
        {extract(archive, scratch.path() + "/out", "--plain "), "velkan-extract"},
    };
    for (const auto& [command, tool] : cases) {
        ToolRun run = runTool(scratch, command);
        EXPECT_EQ(run.status, 1) << command;
        // The whole error output must be this one line, for either format.
        EXPECT_EQ(run.errors, tool + ": the archive is shorter than its 6-byte header\n")
            << command;
    }
}

}  // namespace
}  // namespace velkan::test
