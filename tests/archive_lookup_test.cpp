/*
 * Checks how a member name is looked up across the numbered archives of a game directory. Some
 * tests write small archives with the archive builder, hand them to lookUp and compare its
 * "archive:bytes" answer; those that need the member itself, a large index or a changing directory
 * build their own engine. Together they cover name matching, search order, what ends the search,
 * and offsets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "archive_builder.h"
#include "resources/archive_member.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Files of a game directory; a lookup's answer as the bytes of the member
// and the archive that holds it, or "not found".
using Files = std::map<std::string, std::string>;

// Starts from a fresh directory on every call, so cases cannot affect each other. The engine is
// made only after the files are written. Naming the archive in the answer shows which of several
// held the member.
std::string lookUp(const Files& files, const std::string& name) {
    GameDir dir;
    for (const auto& [file, bytes] : files) dir.write(file, bytes);
    TestEngine t(dir.path());
    auto member = findArchiveMember(*t.engine, name);
    if (!member) return "not found";
    auto contents = readArchiveMember(*member);
    return member->archiveName + ":" + std::string(contents.bytes.begin(), contents.bytes.end());
}

std::string archiveWith(const std::string& name, const std::string& bytes) {
    return vkaArchive({storedMember(name, bytes)});
}

TEST(ArchiveSet, FindsTheLookupFormOfTheName) {
    Files files = {{"arc.vka", vkaArchive({storedMember("bg\\title.bmp", "lower"),
                                           storedMember("BG\\TITLE.BMP", "upper"),
                                           storedMember("\x83\x5c\\a.txt", "kana")})}};
    // The request is lowered and its slashes become backslashes, so the first entry matches and
    // "upper" does not.
    EXPECT_EQ(lookUp(files, "BG/Title.BMP"), "arc.vka:lower");
    EXPECT_EQ(lookUp(files, "bg\\title.bmp"), "arc.vka:lower");
    // A trailing blank is part of the name and is not trimmed.
    EXPECT_EQ(lookUp(files, "bg/title.bmp "), "not found");
    // Trail bytes are lowered like any byte: "\x83\x5C" is looked up as is.
    EXPECT_EQ(lookUp(files, "\x83\x5c/A.TXT"), "arc.vka:kana");

    // Names in the index are compared as stored, so an upper-case entry cannot be reached even by
    // its exact spelling.
    Files onlyUpper = {{"arc.vka", archiveWith("BG\\TITLE.BMP", "upper")}};
    EXPECT_EQ(lookUp(onlyUpper, "BG\\TITLE.BMP"), "not found");
}

TEST(ArchiveSet, FirstArchiveAndFirstEntryWin) {
    std::string x1 = archiveWith("x", "1");
    // A well-formed archive without x: the search must pass on to the next file.
    std::string none = archiveWith("other", "-");
    // The cases with a broken arc.vka put x in arc1.vka, so "not found" shows that the search did
    // not go on. A count of 2 with one entry is an index that ends early, and 255 against 256
    // bytes marks the longest name read.
    struct Case {
        const char* what;
        Files files;
        std::string expected;
    } cases[] = {
        {"without arc.vka nothing is found", {{"arc1.vka", x1}}, "not found"},
        {"arc.vka before arc1.vka",
         {{"arc.vka", archiveWith("x", "0")}, {"arc1.vka", x1}},
         "arc.vka:0"},
        {"the earlier of two entries",
         {{"arc.vka", vkaArchive({storedMember("x", "first"), storedMember("x", "second")})}},
         "arc.vka:first"},
        {"an empty index is passed over",
         {{"arc.vka", vkaIndex(0, 6, {})}, {"arc1.vka", x1}},
         "arc1.vka:1"},
        {"a missing arc2.vka ends the search",
         {{"arc.vka", none}, {"arc1.vka", none}, {"arc3.vka", archiveWith("x", "3")}},
         "not found"},
        {"all ten are searched",
         {{"arc.vka", none},
          {"arc1.vka", none},
          {"arc2.vka", none},
          {"arc3.vka", none},
          {"arc4.vka", none},
          {"arc5.vka", none},
          {"arc6.vka", none},
          {"arc7.vka", none},
          {"arc8.vka", none},
          {"arc9.vka", archiveWith("x", "9")}},
         "arc9.vka:9"},
        {"an archive name in another case",
         {{"ARC.VKA", archiveWith("x", "caps")}},
         "arc.vka:caps"},
        {"an index that ends early ends the search",
         {{"arc.vka", vkaIndex(2, 100, {{"other", 0, 0, 0, 0}})}, {"arc1.vka", x1}},
         "not found"},
        {"a name of 255 bytes is read",
         {{"arc.vka",
           vkaArchive({storedMember(std::string(255, 'n'), "-"), storedMember("x", "0")})}},
         "arc.vka:0"},
        {"a name of 256 bytes ends the index",
         {{"arc.vka",
           vkaArchive({storedMember(std::string(256, 'n'), "-"), storedMember("x", "0")})},
          {"arc1.vka", x1}},
         "not found"},
        {"a file too short for a header ends the search",
         {{"arc.vka", std::string("\0\1", 2)}, {"arc1.vka", x1}},
         "not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(lookUp(c.files, "x"), c.expected) << c.what;
}

TEST(ArchiveSet, EntriesBeforeABrokenPartOfTheIndexAreFound) {
    // The count promises three entries but only two are whole: the 300 bytes that follow hold no
    // NUL to end a name. Offsets 0 and 1 with length 1 make the members the index's own first two
    // bytes.
    std::string index = vkaIndex(3, 0, {{"a", 0, 0, 1, 1}, {"b", 0, 1, 1, 1}});
    Files files = {{"arc.vka", index + std::string(300, 'n')}};  // third name has no NUL
    // The data start of 0 puts the members at the start of the file.
    EXPECT_EQ(lookUp(files, "a"), "arc.vka:" + index.substr(0, 1));
    EXPECT_EQ(lookUp(files, "b"), "arc.vka:" + index.substr(1, 1));
    EXPECT_EQ(lookUp(files, "c"), "not found");
}

TEST(ArchiveSet, MemberOffsetIsAbsolute) {
    // Data start 1000 plus entry offset 24 is 1024. The filler brings the file to that size, so
    // "data" begins exactly there.
    std::string archive = vkaIndex(1, 1000, {{"m", 0, 24, 4, 4}});
    archive.resize(1024, '.');
    archive += "data";
    GameDir dir;
    dir.write("arc.vka", archive);
    TestEngine t(dir.path());
    auto member = findArchiveMember(*t.engine, "m");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->offset, 1024u);
    EXPECT_EQ(member->storedLength, 4u);
    EXPECT_EQ(member->archiveName, "arc.vka");
    auto contents = readArchiveMember(*member);
    EXPECT_EQ(std::string(contents.bytes.begin(), contents.bytes.end()), "data");
}

TEST(ArchiveSet, TensOfThousandsOfMembersAreFoundByName) {
    std::vector<Member> members;
    // 40000 entries pass the signed 16-bit limit of 32767 but, with one more below, still fit the
    // unsigned count.
    for (int i = 0; i < 40000; ++i)
        members.push_back(storedMember("se\\" + std::to_string(i) + ".wav", std::to_string(i)));
    // A second entry of the same name at the very end; the check for 7 below still expects the
    // first one's bytes.
    members.push_back(storedMember("se\\7.wav", "shadowed"));
    GameDir dir;
    dir.write("arc.vka", vkaArchive(members));
    TestEngine t(dir.path());
    for (int i : {0, 7, 12345, 39999}) {
        auto member = findArchiveMember(*t.engine, "SE/" + std::to_string(i) + ".WAV");
        ASSERT_TRUE(member) << i;
        auto contents = readArchiveMember(*member);
        EXPECT_EQ(std::string(contents.bytes.begin(), contents.bytes.end()), std::to_string(i));
    }
    // One past the last number written, 39999.
    EXPECT_FALSE(findArchiveMember(*t.engine, "se\\40000.wav"));
}

TEST(ArchiveSet, ArchiveReplacedWhileTheGameRunsIsReadAgain) {
    GameDir dir;
    dir.write("arc.vka", archiveWith("x", "old"));
    TestEngine t(dir.path());
    // Makes the engine read the old archive first; without this, nothing could be stale below.
    ASSERT_TRUE(findArchiveMember(*t.engine, "x"));
    // The new contents are 13 bytes against 3, so the file changes in size as well as in its
    // index.
    dir.write("arc.vka", archiveWith("y", "newer archive"));
    EXPECT_FALSE(findArchiveMember(*t.engine, "x"));
    EXPECT_TRUE(findArchiveMember(*t.engine, "y"));
    // Removal must be noticed too, not answered from the archive read before.
    std::filesystem::remove(dir.path() + "/arc.vka");
    EXPECT_FALSE(findArchiveMember(*t.engine, "y"));
}

}  // namespace
}  // namespace velkan::test
