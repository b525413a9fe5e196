/*
 * Writes small game folders, loads their scripts and checks the joined text, the source that was
 * chosen, the file ends, the screen size and the encoding. Most tests go through load(), which
 * opens an engine on the folder, runs the loader and hands back a copy of the results. The
 * encoding cases call readScript() directly because they need its list of files read as UTF-8.
 * Where loading must fail, the whole game is run and its status and message are compared. Files
 * under a key are made with scrambled(), so the expected text can be written in readable form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/script_keys.h"
#include "engine/script_loader.h"
#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

std::string scrambled(std::string text, std::span<const uint8_t> key) {
    // applyKey() changes bytes in place, so the text passes through a byte vector and comes back
    // with the same length.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    applyKey(bytes, key);
    return std::string(bytes.begin(), bytes.end());
}

// A one-byte key seen as a span, so both kinds of key fit the same parameter. The span only refers
// to kOneByteKey and holds no copy.
const std::span<const uint8_t> kOneKey(&kOneByteKey, 1);

// Holds copies, because the engine they come from is gone when load() returns.
struct LoadedScript {
    std::string text;
    ScriptSource source;
    // For each file number, the offset in text of the line end that was added after that file, or
    // kNoScriptFile if there is no such file.
    std::array<int32_t, kScriptFileCount> ends;
    int width, height;
};

LoadedScript load(const GameDir& dir) {
    TestEngine t(dir.path());
    loadGameScript(*t.engine);
    const ScriptStore& s = t.engine->script;
    // Two rules are checked on each load, whatever the test is about: the stored length matches
    // the text, and the host's window is as wide as the screen size that was chosen.
    EXPECT_EQ(s.scriptLength, int32_t(s.text.size()));
    EXPECT_EQ(t.host->clientWidth(), t.engine->screen.screenWidth);
    return {s.text, s.source, s.fileEndOffsets, t.engine->screen.screenWidth,
            t.engine->screen.screenHeight};
}

TEST(ScriptLoader, JoinsNumberedFilesWithOneLineEndEach) {
    GameDir dir;
    dir.write("0.txt", "abc");
    dir.write("1.txt", "def");
    LoadedScript script = load(dir);
    EXPECT_EQ(script.text, std::string("abc\ndef\n"));
    // In "abc\ndef\n" the added line ends are at offsets 3 and 7.
    EXPECT_EQ(script.ends[0], 3);
    EXPECT_EQ(script.ends[1], 7);
    for (int n = 2; n < kScriptFileCount; ++n) EXPECT_EQ(script.ends[n], kNoScriptFile) << n;
}

TEST(ScriptLoader, MissingNumbersAreSkippedAndLaterFilesRead) {
    GameDir dir;
    dir.write("0.txt", "");
    dir.write("1.txt", "b\n");
    dir.write("3.txt", "d");
    LoadedScript script = load(dir);
    // 1.txt already ends in a line end and still gets another, which gives the blank line: b is at
    // 1, its own LF at 2 and the added one at 3. The missing 2.txt adds nothing, so d follows at
    // 4.
    EXPECT_EQ(script.text, std::string("\nb\n\nd\n"));
    EXPECT_EQ(script.ends[0], 0);  // an empty file gives its one LF
    EXPECT_EQ(script.ends[1], 3);
    EXPECT_EQ(script.ends[2], kNoScriptFile);
    EXPECT_EQ(script.ends[3], 5);
}

TEST(ScriptLoader, ReadsNumberedFilesAsText) {
    GameDir dir;
    // CR LF becomes LF, a lone CR stays, and the byte 1A ends the file, so the text behind it is
    // dropped. The literal is split in two because the letter a is a hexadecimal digit and would
    // otherwise become part of the \x1A escape.
    dir.write("0.txt",
              "a\r\nb\rc\r\n\x1A"
              "after the end");
    EXPECT_EQ(load(dir).text, std::string("a\nb\rc\n\n"));
}

TEST(ScriptLoader, FindsFileNamesInAnyLetterCase) {
    GameDir dir;
    dir.write("0.TXT", "upper");
    EXPECT_EQ(load(dir).text, std::string("upper\n"));
}

struct SourceCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
    ScriptSource source;
};

// GoogleTest finds this function through the namespace of SourceCase and prints the case's name
// instead of its raw bytes.
void PrintTo(const SourceCase& c, std::ostream* out) {
    *out << c.what;
}

class ScriptSourceSelection : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ScriptSourceSelection, PicksTheFirstSourceThatExists) {
    GameDir dir;
    for (const auto& [name, bytes] : GetParam().files) dir.write(name, bytes);
    LoadedScript script = load(dir);
    EXPECT_EQ(script.text, GetParam().expected);
    EXPECT_EQ(script.source, GetParam().source);
}

// The order is numbered files, then the five-byte key, then the one-byte key. Scrambled files keep
// their CR LF, unlike numbered ones, but also get one LF at the end, so "one\r\n" becomes
// "one\r\n\n". An empty folder gives an empty text without that LF and still counts as
// NumberedFiles.
INSTANTIATE_TEST_SUITE_P(
    Sources, ScriptSourceSelection,
    ::testing::Values(SourceCase{"numbered files first",
                                 {{"0.txt", "plain"},
                                  {"velk_sec.dat", scrambled("five", kFiveByteKey)},
                                  {"velkorn.dat", scrambled("one", kOneKey)}},
                                 "plain\n",
                                 ScriptSource::NumberedFiles},
                      SourceCase{"five-byte key before one-byte key",
                                 {{"velk_sec.dat", scrambled("five key\r\ntext", kFiveByteKey)},
                                  {"velkorn.dat", scrambled("one", kOneKey)}},
                                 "five key\r\ntext\n",
                                 ScriptSource::FiveByteKey},
                      SourceCase{"one-byte key",
                                 {{"velkorn.dat", scrambled("one\r\n", kOneKey)}},
                                 "one\r\n\n",
                                 ScriptSource::OneByteKey},
                      SourceCase{"numbered files without 0.txt",
                                 {{"5.txt", "five"}},
                                 "five\n",
                                 ScriptSource::NumberedFiles},
                      SourceCase{"nothing at all", {}, "", ScriptSource::NumberedFiles}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "one-byte
        // key" becomes one_byte_key. The cast is needed because isalnum() is undefined for
        // negative values.
        for (char& c : name) c = isalnum((unsigned char)c) ? c : '_';
        return name;
    });

TEST(ScriptLoader, ScreenSizeMarkerMustStandExactlyAtTheStart) {
    struct Case {
        std::string firstLine;
        int width, height;
    };
    // Only the start of the line has to match, so a comment may follow the marker. Capitals, a
    // blank in front or a missing digit leave the screen at 640 x 480.
    for (const Case& c :
         {Case{";mode800", 800, 600}, Case{";mode800 and a comment", 800, 600},
          Case{";MODE800", 640, 480}, Case{" ;mode800", 640, 480}, Case{";mode80", 640, 480}}) {
        GameDir dir;
        dir.write("0.txt", c.firstLine + "\n*define\n");
        LoadedScript script = load(dir);
        EXPECT_EQ(script.width, c.width) << c.firstLine;
        EXPECT_EQ(script.height, c.height) << c.firstLine;
    }
}

TEST(ScriptLoader, ScriptThatFillsTheBufferIsTooLong) {
    struct Case {
        const char* name;
        size_t bytes;
        bool tooLong;
    };
    // The added LF counts: capacity - 2 bytes grow to capacity - 1 and fit, while capacity - 1
    // bytes grow to the full capacity and are refused.
    for (const Case& c : {Case{"0.txt", size_t(kScriptCapacity) - 2, false},
                          Case{"0.txt", size_t(kScriptCapacity) - 1, true},
                          Case{"0.txt", size_t(kScriptCapacity) + 100, true},
                          Case{"velkorn.dat", size_t(kScriptCapacity) - 2, false},
                          Case{"velkorn.dat", size_t(kScriptCapacity) - 1, true}}) {
        GameDir dir;
        dir.write(c.name, std::string(c.bytes, ';'));
        GameRun run = runGame(dir);
        // The scripts that fit fail as well, as they have no *define label, so it is the message
        // and not the status that tells the two outcomes apart.
        EXPECT_EQ(run.status, 1);
        const char* expected = c.tooLong ? "シナリオが長すぎます。" : "ラベル*defineは存在しません";
        EXPECT_THAT(run.messages, HasSubstr(utf8(expected))) << c.name << " " << c.bytes;
        EXPECT_LE(run.engine->script.text.size(), size_t(kScriptCapacity));
    }
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";
const std::string kUnwritable = "\xE4\xBB\xAC";  // U+4EEC, which CP932 lacks

// Each source is read as UTF-8 or Shift-JIS by itself, and the script holds
// Shift-JIS either way.
TEST(ScriptLoader, ReadsEachSourceAsUtf8OrShiftJis) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string expected;
        std::vector<std::string> utf8Files;
    };
    // The literals are Shift-JIS, so they serve as the expected text directly and utf8() makes the
    // input. A mark is removed from the text and makes even plain ASCII count as UTF-8; ASCII
    // without one is not listed.
    const Case cases[] = {
        {"UTF-8 without a mark", {{"0.txt", utf8("あい\r\nう")}}, "あい\nう\n", {"0.txt"}},
        {"UTF-8 with a mark", {{"0.txt", kByteOrderMark + utf8("あ;x")}}, "あ;x\n", {"0.txt"}},
        {"a mark before ASCII", {{"0.txt", kByteOrderMark + "abc"}}, "abc\n", {"0.txt"}},
        {"ASCII alone", {{"0.txt", "abc"}}, "abc\n", {}},
        {"Shift-JIS", {{"0.txt", "あい"}}, "あい\n", {}},
        // read as Shift-JIS it would be valid, but kanji strewn with half-width kana
        {"UTF-8 that is valid Shift-JIS too",
         {{"0.txt", utf8("こんにちは")}},
         "こんにちは\n",
         {"0.txt"}},
        // ぁあ in UTF-8, or three full-width characters in Shift-JIS
        {"valid either way without half-width kana",
         {{"0.txt", "\xE3\x81\x81\xE3\x81\x82"}},
         "\xE3\x81\x81\xE3\x81\x82\n",
         {}},
        {"numbered files each by itself",
         {{"0.txt", "あ"}, {"1.txt", utf8("い")}},
         "あ\nい\n",
         {"1.txt"}},
        {"five-byte key, unscrambled first",
         {{kFiveByteKeyFile, scrambled(utf8("あ\r\n"), kFiveByteKey)}},
         "あ\r\n\n",
         {kFiveByteKeyFile}},
        {"one-byte key with a mark",
         {{kOneByteKeyFile, scrambled(kByteOrderMark + utf8("う"), kOneKey)}},
         "う\n",
         {kOneByteKeyFile}},
    };
    for (const Case& c : cases) {
        GameDir dir;
        for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
        TestEngine t(dir.path());
        ScriptReading reading = readScript(*t.engine);
        EXPECT_EQ(t.engine->script.text, c.expected) << c.what;
        EXPECT_EQ(reading.utf8Files, c.utf8Files) << c.what;
        EXPECT_TRUE(reading.unwritable.empty()) << c.what;
    }
}

TEST(ScriptLoader, CharacterShiftJisCannotHoldIsALoadErrorAtItsLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    };
    const std::string definitions = "*define\ngame\n*start\n";
    const Case cases[] = {
        {"in the first file",
         {{"0.txt", definitions + utf8("あ") + "\n" + kUnwritable + "\n"}},
         "0.txt:5: U+4EEC cannot be written in Shift-JIS"},
        {"behind a mark, outside the basic plane",
         {{"0.txt", kByteOrderMark + "\xF0\x9F\x98\x80"}},
         "0.txt:1: U+1F600 cannot be written in Shift-JIS"},
        {"in a later file, the first of two",
         {{"0.txt", definitions}, {"1.txt", utf8("あ") + "\n\n" + kUnwritable + kUnwritable}},
         "1.txt:3: U+4EEC cannot be written in Shift-JIS"},
        {"in a scrambled file",
         {{kOneByteKeyFile, scrambled(kByteOrderMark + "\n" + kUnwritable, kOneKey)}},
         std::string(kOneByteKeyFile) + ":2: U+4EEC cannot be written in Shift-JIS"},
    };
    for (const Case& c : cases) {
        GameDir dir;
        for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
        GameRun run = runGame(dir);
        EXPECT_EQ(run.status, 1) << c.what;
        // The message must open with the title and the place of the fault; what follows is left
        // unchecked.
        EXPECT_THAT(run.messages, ::testing::StartsWith(utf8("ロードエラー") + "\n" + c.message))
            << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
