// Self-voicing as a listener hears it: the utterances of the speech log, with
// the story's pages, boxes and the texts a focus hands over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "base/picture.h"
#include "program/program.h"
#include "speech/story_speech.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The texts of the speech log's lines, without their times.
std::vector<std::string> utterances(const std::string& log) {
    std::vector<std::string> texts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // These checks do not stop the loop. On a line without a tab, npos + 1 wraps to 0, so the
        // whole line is kept as the text and the later comparison fails too.
        const size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        // A tab in column 0 would mean that the time before it is missing.
        EXPECT_GT(tab, 0u) << line;
        texts.push_back(line.substr(tab + 1));
    }
    return texts;
}

// Expected texts go through the same conversion as the speech log needs, so both sides compare as
// UTF-8.
std::vector<std::string> inUtf8(std::initializer_list<const char*> sjisTexts) {
    std::vector<std::string> texts;
    for (const char* text : sjisTexts) texts.push_back(utf8(text));
    return texts;
}

// Plays the body with the input script's lines, self-voicing on or not from the start.
std::vector<std::string> spokenWhilePlaying(std::string_view body, const std::string& input,
                                            bool selfVoicing) {
    GameDir dir;
    dir.write("0.txt", std::string(kEmptyDefinitions) + std::string(body));
    // The options keep pointers to these streams, so they are declared before the host and outlive
    // it.
    std::ostringstream speech;
    std::ostringstream messages;
    std::istringstream script(input);
    HeadlessOptions options;
    options.input = parseInputScript(script);
    options.speechLog = &speech;
    options.messages = &messages;
    HeadlessHost host(std::move(options));
    // Set before the engine runs, so that the first page already falls under the chosen state.
    host.selfVoicing().setOn(selfVoicing);
    Engine engine(host, dir.path());
    // A failed run is reported with its messages, yet the utterances so far are still returned for
    // the caller to compare.
    EXPECT_EQ(runProgram(engine), 0) << messages.str();
    return utterances(speech.str());
}

// A player reads each page before going on.
constexpr const char* kTwoClicks = "wait 1000\nclick\nwait 1000\nclick\n";

// The whole list must match in order, so a page read twice or an extra utterance fails the case as
// surely as a missing one.
struct SpokenCase {
    const char* what;
    const char* body;
    std::vector<std::string> heard;
};

TEST(SelfVoicing, EachPageIsReadOnceItsTypingEndsWithoutTheTypistsCodes) {
    const std::vector<SpokenCase> cases = {
        {"a click wait reads what was typed before it", "はじめ@つぎ@\nend\n",
         inUtf8({"はじめ", "つぎ"})},
        {"the lines of a page are read together at its wait", "一行目\n二行目\\\nend\n",
         inUtf8({"一行目 二行目"})},
        {"colours, pauses and speeds are not read", "#ff0000赤い!w100文字!sd!s20です@\nend\n",
         inUtf8({"赤い文字です"})},
        {"variables are read as the window shows them",
         "mov $1,\"花子\"\nmov %2,3\n$1は%2歳@\nend\n", inUtf8({"花子は３歳"})},
        {"a message box reads its title and text", "mesbox \"本文\",\"題\"\nend\n",
         inUtf8({"題 本文"})},
        {"text that never waits is read at the next wait", "前置き\ncl a,0\n本題@\nend\n",
         inUtf8({"前置き 本題"})},
    };
    // One input script serves all the cases; a body with a single wait simply has a click to
    // spare.
    for (const SpokenCase& c : cases) {
        EXPECT_EQ(spokenWhilePlaying(c.body, kTwoClicks, true), c.heard) << c.what;
    }
}

// The first "key down" lands on the first item and the next one on the second, so two presses over
// 甲 and 乙 are heard as those two texts in turn. Text typed earlier comes first: the link case
// reads its full line, いちとにい, before いち and にい.
TEST(SelfVoicing, TheFocusReadsTheItemItMovesTo) {
    struct Case {
        const char* what;
        const char* body;
        const char* input;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a choice's items", "select \"甲\",*a,\"乙\",*a\n*a\nend\n",
         "wait 1000\nkey down\nwait 100\nkey down\nwait 100\nkey enter\n", inUtf8({"甲", "乙"})},
        {"the story typed up to a choice before its items",
         "どれにする？\nselect \"甲\",*a\n*a\nend\n", "wait 1000\nkey down\nwait 100\nkey enter\n",
         inUtf8({"どれにする？", "甲"})},
        {"a text link by its text", "<1いち>と<2にい>\ntbtnwait %1\nend\n",
         "wait 1000\nkey down\nwait 100\nkey down\nwait 100\nkey enter\n",
         inUtf8({"いちとにい", "いち", "にい"})},
        {"a sprite button by its text picture's text",
         "lsp 1,\":s#ffffff#808080はい\",10,10\nprint 1\nspbtn 1,1\nbtnwait %0\nend\n",
         "wait 1000\nkey down\nwait 100\nkey enter\n", inUtf8({"はい"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spokenWhilePlaying(c.body, c.input, true), c.heard) << c.what;
    }
}

// Three pages with a toggle around the middle one show both edges: 一 was typed before voicing went
// on and is not read afterwards, 二 is read, and 三 comes after voicing went off again.
TEST(SelfVoicing, IsOffByDefaultAndTheVKeySwitchesIt) {
    const char* body = "一@二@三@\nend\n";
    // The body has three click waits, one more than kTwoClicks gets past.
    const std::string threeClicks = std::string(kTwoClicks) + "wait 1000\nclick\n";
    EXPECT_THAT(spokenWhilePlaying(body, threeClicks, false), IsEmpty());
    // Lower and upper case are both pressed, so either must work as the switch.
    const std::string switching =
        "wait 1000\nkey v\nwait 100\nclick\nwait 1000\nkey V\nwait 100\nclick\nwait 1000\nclick\n";
    EXPECT_EQ(spokenWhilePlaying(body, switching, false), inUtf8({"二"}));
    const std::string byPad =
        "wait 1000\npad back\nwait 100\nclick\nwait 1000\npad back\nwait 100\nclick\nwait "
        "1000\nclick\n";
    EXPECT_EQ(spokenWhilePlaying(body, byPad, false), inUtf8({"二"}));
}

TEST(SelfVoicing, SkipModeIsSilent) {
    std::ostringstream speech;
    HeadlessOptions options;
    options.speechLog = &speech;
    TestEngine t(".", std::move(options));
    t.host->selfVoicing().setOn(true);
    // Skip mode is changed directly on the engine's input, with no script running, so each speech
    // call below is tested alone.
    t.engine->input.skipMode = true;
    speakText(*t.engine, "飛ばす");
    // The two bytes of one double-byte character, passed as the typing of a cell would pass them.
    noteTypedCell(*t.engine, "飛"[0], "飛"[1]);
    t.engine->input.skipMode = false;
    // With skip mode off again, a cell remembered from the skipped stretch would be spoken here;
    // the single expected utterance shows that none was kept.
    speakTypedText(*t.engine);
    speakText(*t.engine, "読む");
    EXPECT_THAT(utterances(speech.str()), ElementsAre(utf8("読む")));
}

TEST(SelfVoicing, AFocusedTextPictureReadsItsText) {
    std::ostringstream speech;
    HeadlessOptions options;
    options.speechLog = &speech;
    TestEngine t(".", std::move(options));
    t.host->selfVoicing().setOn(true);
    // The second name below holds $5 in place of a text, and is heard as this variable's value.
    t.engine->vars.strings[5] = "はい";
    Picture picture;
    // Only the first two names, both starting with ":s", lead to utterances; the colour codes in
    // the first are left out of what is heard.
    for (const char* name : {":s#ffffff#808080いいえ", ":s#ffffff$5", ":a;button.bmp", ""}) {
        picture.name = name;
        speakText(*t.engine, textOfPicture(*t.engine, picture));
    }
    EXPECT_EQ(utterances(speech.str()), inUtf8({"いいえ", "はい"}));
}

// Codes go together with their digits: !d300 and !w50 vanish whole, and <12 leaves only the link's
// text. A line break turns into a space, so that the words on either side stay apart.
TEST(SelfVoicing, SpeakableTextKeepsTheCharactersAndDropsTheCodes) {
    struct Case {
        const char* text;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {"#00ff00緑#ffffff白", "緑白"},
        {"待つ!d300と!w50止まる", "待つと止まる"},
        {"<12リンク>の先", "リンクの先"},
        {"改@頁\\続く/", "改頁続く"},
        {"表示_す", "表示す"},  // the second byte of 表 is a backslash
        {"Hello, world!", "Hello, world"},
        {"上\n下", "上 下"},
    };
    // The input is in the script's encoding and the result is already UTF-8, so only the expected
    // text is converted.
    for (const Case& c : cases) EXPECT_EQ(speakableText(c.text), utf8(c.heard)) << utf8(c.text);
}

}  // namespace
}  // namespace velkan::test
