/*
 * Checks the text of a script error and how the error ends a run. The ErrorText tests fill a
 * ScriptStore, put scriptCursor at the failing byte and compare what buildErrorText makes of it:
 * the message, the file and line, and an excerpt that stops just before the cursor. The
 * ReportError tests go through reportError or a whole game and look at what the player is shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/error_report.h"
#include "engine/program_exit.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

// A numbered script as the loader leaves it: each file's text and its LF.
ScriptStore numberedScript(const std::vector<std::string>& files) {
    // Each end offset points at the file's LF, not past it: "a" and "b\nc" give the text
    // "a\nb\nc\n", offsets 1 and 5 and length 6.
    ScriptStore script;
    for (size_t n = 0; n < files.size(); ++n) {
        script.text += files[n];
        script.fileEndOffsets[n] = int32_t(script.text.size());
        script.text += '\n';
    }
    script.scriptLength = int32_t(script.text.size());
    return script;
}

// The last line gets no LF because numberedScript adds it.
std::string lines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "line" + std::to_string(i) + (i < to ? "\n" : "");
    return text;
}

TEST(ErrorText, NamesTheFileAndLineOfTheCursor) {
    ScriptStore script = numberedScript({lines(1, 5), "a\nb\nthird line here\nd"});
    script.scriptCursor = int32_t(script.text.find("here"));
    EXPECT_EQ(buildErrorText(script, "oops"), "oops\n\n1.txt line:3\n\n|a\n|b\n>third line ");
}

TEST(ErrorText, FirstLineHasNoMarker) {
    ScriptStore script = numberedScript({"mov %0,x"});
    script.scriptCursor = 6;
    EXPECT_EQ(buildErrorText(script, "m"), "m\n\n0.txt line:1\nmov %0");
    script.scriptCursor = 0;
    EXPECT_EQ(buildErrorText(script, "m"), "m\n\n0.txt line:1\n");
}

TEST(ErrorText, ExcerptShowsTwoLinesBeforeTheCurrentOne) {
    ScriptStore script = numberedScript({lines(1, 12)});
    // Searching for line10 passes over the earlier line1; the 4 leaves the digits out of the
    // excerpt.
    script.scriptCursor = int32_t(script.text.find("line10") + 4);
    EXPECT_EQ(buildErrorText(script, "m"), "m\n\n0.txt line:10\n\n|line8\n|line9\n>line");
}

TEST(ErrorText, MissingFileNumbersArePassedOver) {
    ScriptStore script = numberedScript({"zero", "", "x\ny"});
    script.fileEndOffsets[1] = kNoScriptFile;  // as if there were no 1.txt
    // The helper gave the empty file an LF too, so the text is laid out anew: 7 is y and 8 the LF
    // after it.
    script.text = "zero\nx\ny\n";
    script.fileEndOffsets[2] = 8;
    script.scriptLength = int32_t(script.text.size());
    script.scriptCursor = 7;
    EXPECT_THAT(buildErrorText(script, "m"), HasSubstr("2.txt line:2\n"));
}

TEST(ErrorText, EndOfScriptBelongsToTheLastFile) {
    ScriptStore script = numberedScript({"a", "b\nc"});
    script.scriptCursor = script.scriptLength;
    EXPECT_THAT(buildErrorText(script, "m"), HasSubstr("1.txt line:3\n"));
}

TEST(ErrorText, SingleFileSourcesCountLinesFromTheStart) {
    ScriptStore script;
    script.source = ScriptSource::OneByteKey;
    script.text = "one\ntwo\nthree\n";
    script.scriptLength = int32_t(script.text.size());
    script.scriptCursor = 10;
    EXPECT_THAT(buildErrorText(script, "m"), HasSubstr("0.txt line:3\n"));
}

TEST(ErrorText, LongExcerptLosesItsFrontAtACharacterBoundary) {
    // Double-byte characters whose second byte looks like a line end's
    // neighbour must not be cut in half.
    std::string longLine;
    for (int i = 0; i < 1500; ++i) longLine += "あ";
    // The x puts the two-byte characters at odd offsets.
    ScriptStore script = numberedScript({"x" + longLine});
    script.scriptCursor = script.fileEndOffsets[0];
    std::string text = buildErrorText(script, "m");
    std::string excerpt = text.substr(text.find("line:1\n") + 7);
    // Between 1997 and 1999 only 1998 is even, so exactly 999 whole characters of the 3001 bytes
    // must remain.
    EXPECT_LE(excerpt.size(), 1999u);
    EXPECT_GE(excerpt.size(), 1997u);
    EXPECT_EQ(excerpt.size() % 2, 0u);
    EXPECT_EQ(excerpt.substr(0, 2), std::string("あ"));
}

TEST(ReportError, ShowsTheBoxAndEndsTheRun) {
    TestEngine t;
    t.engine->script = numberedScript({"abc"});
    t.engine->script.scriptCursor = 2;
    try {
        reportError(*t.engine, "エラー", "msg");
        FAIL() << "reportError returned";
    } catch (const FatalScriptError& error) {
        EXPECT_EQ(error.title, std::string("エラー"));
        EXPECT_EQ(error.text, "msg\n\n0.txt line:1\nab");
    }
    // The exception holds the title in the script's own encoding; the shown messages are UTF-8.
    EXPECT_EQ(t.messages(), utf8("エラー") + "\nmsg\n\n0.txt line:1\nab\n");
    EXPECT_EQ(t.engine->sound.cdFadeOutMs, 0);
}

TEST(ReportError, ScriptThatRunsOffItsEndFailsWithExitStatusOne) {
    GameRun run = runScript("*define\ngame\n*start\n;nothing more\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages, utf8("スクリプトエラー") + "\n" + utf8("ファイルの終端に達しました。") +
                                "\n\n0.txt line:6\n\n|;nothing more\n|\n>\n");
}

// A name cut after the first byte of a double-byte character must not take
// the message's next character with it.
TEST(ReportError, ANameEndingInALoneLeadByteLeavesTheRestOfTheMessageWhole) {
    const std::string start(kEmptyDefinitions);
    // In both messages the lone byte shows as a question mark and the character after it is
    // intact.
    expectFatalErrors({
        {"picture", start + "bg \"none\x83\",1\n", "ロードエラー", "ファイルnone?を開けません。"},
        {"label", start + "goto \"*abc\x83\"\n", "ラベルエラー", "ラベル*abc?は存在しません"},
    });
}

}  // namespace
}  // namespace velkan::test
