// The shell's own texts in the player's language: the menu bar, the version
// box, the CD drive dialog and the consent question; the game's texts and
// the quit box stay as they are written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/consent.h"
#include "platform/headless/input_script.h"
#include "platform/ui_texts.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Sets the variables that choose the language for one case, unset the
// others, and puts them all back afterwards.
class LocaleVariables {
public:
    // A variable that is missing from the map is unset, so the tester's own locale cannot change a
    // case. One that is mapped to an empty string is set to it, which is a different case for the
    // code under test. Names outside kNames are ignored.
    explicit LocaleVariables(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            // The value is copied into a string before the variable changes, because a later
            // setenv or unsetenv may invalidate the pointer from getenv.
            if (const char* old = std::getenv(name)) saved_[name] = old;
            auto value = values.find(name);
            if (value == values.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, value->second.c_str(), 1);
            }
        }
    }
    ~LocaleVariables() {
        for (const char* name : kNames) {
            // A name that is absent from saved_ was not set at the start, so it is unset again
            // rather than set to an empty string.
            auto old = saved_.find(name);
            if (old == saved_.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, old->second.c_str(), 1);
            }
        }
    }

private:
    // Both the constructor and the destructor walk this list. A further variable that chooses the
    // language has to be added here, or its outside value would reach the cases.
    static constexpr const char* kNames[] = {"VELKAN_UI_LANG", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

// The first usable variable wins: VELKAN_UI_LANG, then LC_ALL, LC_MESSAGES and LANG. With LC_ALL=C
// and LC_MESSAGES=ja_JP.UTF-8 the answer is English. An override of fr is no known language, so it
// gives a warning and LANG decides. The jv_ID case shows that a leading j is not enough for
// Japanese.
TEST(UiLanguage, ChosenByTheOverrideThenTheLocaleVariablesInOrder) {
    constexpr auto ja = UiLanguage::Japanese;
    constexpr auto en = UiLanguage::English;
    const struct {
        std::map<std::string, std::string> variables;
        UiLanguage expected;
        bool warned = false;
    } cases[] = {
        {{}, en},
        {{{"LANG", "ja_JP.UTF-8"}}, ja},
        {{{"LANG", "ja"}}, ja},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "jv_ID.UTF-8"}}, en},
        {{{"LANG", "C.UTF-8"}}, en},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, ja},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, en},
        {{{"LC_ALL", ""}, {"LANG", "ja_JP.eucJP"}}, ja},
        {{{"VELKAN_UI_LANG", "en"}, {"LC_ALL", "ja_JP.UTF-8"}}, en},
        {{{"VELKAN_UI_LANG", "ja"}, {"LANG", "C"}}, ja},
        {{{"VELKAN_UI_LANG", "fr"}, {"LANG", "ja_JP.UTF-8"}}, ja, true},
    };
    for (const auto& c : cases) {
        // The object needs a name: a temporary would put the variables back before the language is
        // read.
        LocaleVariables set(c.variables);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(languageFromEnvironment(), c.expected);
        // A headless host asked for no language takes the player's.
        EXPECT_EQ(HeadlessHost(HeadlessOptions{}).playerLanguage(), c.expected);
        std::string warning = ::testing::internal::GetCapturedStderr();
        // The warning is looked for by the variable's name, so its wording may change. Cases that
        // expect none also fail if the name turns up.
        EXPECT_EQ(warning.find("VELKAN_UI_LANG") != std::string::npos, c.warned) << warning;
    }
}

// One Japanese character is enough, even after Latin letters, as in "Quit? 終了". Latin letters
// alone give English. Digits and signs such as "12: ?" decide nothing, and the second argument is
// returned.
TEST(UiLanguage, ABoxsTextSaysWhichLanguageItsButtonsSpeak) {
    const struct {
        std::string text;
        UiLanguage expected;
    } cases[] = {
        {"終了しますか？", UiLanguage::Japanese},
        {"Quit? 終了", UiLanguage::Japanese},
        {"ｷｬﾝｾﾙ", UiLanguage::Japanese},  // half-width katakana
        {"Save over slot 3?", UiLanguage::English},
        {"", UiLanguage::Japanese},       // neither: the player's
        {"12: ?", UiLanguage::Japanese},  // neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(languageOfText(c.text, UiLanguage::Japanese), c.expected);
    }
    EXPECT_EQ(languageOfText("", UiLanguage::English), UiLanguage::English);
}

// Plays a short script with the given language and input. The wait in the script keeps the game
// running while the input's menu commands arrive.
GameRun playIn(UiLanguage language, const std::string& input) {
    GameDir dir;
    dir.write("0.txt", "*define\nautomode\ngame\n*start\nwait 300\nend\n");
    HeadlessOptions options;
    options.language = language;
    std::istringstream in(input);
    options.input = parseInputScript(in);
    return runGame(dir, std::move(options));
}

// Shift-JIS, as the core keeps them.
std::string topCaptions(const GameRun& run) {
    std::string captions;
    for (const MenuEntry& entry : run.host->menuBar()) {
        // Joins the top entries with a bar between them, as in "Screen|Font", and does not go down
        // into their submenus.
        captions += (captions.empty() ? "" : "|") + entry.caption;
    }
    return captions;
}

TEST(ShellTexts, MenuVersionBoxAndCdDialogSpeakThePlayersLanguage) {
    const struct {
        UiLanguage language;
        const char* menu;
        const char* onePage;
        const char* versionTitle;
        const char* cdDialog;
    } cases[] = {
        {UiLanguage::Japanese,
         "画面|フォント|表示形式|文字速度|ＷＡＶＥ|選択肢まで進む|オートモード|ＣＤーDA|"
         "バージョン情報|終了",
         "一ページごと", "バージョン情報", "ＣＤドライブ選択\nデフォルト\n"},
        {UiLanguage::English,
         "Screen|Font|Display|Text speed|Wave|Skip to choice|Auto mode|CD-DA|About|Exit",
         "One page at a time", "About", "CD drive\nDefault\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        // Each of the three menu commands raises a box whose text lands in run.messages, and the
        // last no answers the last box. The waits between them leave time for each box.
        GameRun run = playIn(c.language,
                             "wait 10\nmenu 40005\nwait 10\nmenu 40020\nwait 10\nmenu 40001\nno\n");
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(topCaptions(run), c.menu);
        // The command number is the same in both languages, so it finds the entry whatever its
        // caption. The entry sits below the top level, where topCaptions does not look.
        EXPECT_EQ(findMenuCommand(run.host->menuBar(), 40007)->caption, c.onePage);
        // Messages are compared as UTF-8, so the expected text goes through utf8(), while the
        // captions above are compared as they are kept.
        EXPECT_THAT(run.messages,
                    HasSubstr(utf8(c.versionTitle) + "\nvelkan\nVersion " VELKAN_VERSION "\n"));
        EXPECT_THAT(run.messages, HasSubstr(utf8(c.cdDialog)));
        // The quit box is the program's own Japanese question in every language.
        EXPECT_THAT(run.messages, HasSubstr(utf8("終了確認") + "\n" + utf8("終了しますか？")));
    }
}

TEST(ShellTexts, AGamesVersionLinesAreNeverTranslated) {
    GameDir dir;
    dir.write("0.txt", "*define\nversionstr \"My Game\",\"第二版\"\ngame\n*start\nwait 300\nend\n");
    HeadlessOptions options;
    // English is set so that the two sources can be told apart: the box's title becomes About
    // while the game's Japanese line stays.
    options.language = UiLanguage::English;
    std::istringstream in("wait 10\nmenu 40005\n");
    options.input = parseInputScript(in);
    GameRun run = runGame(dir, std::move(options));
    // The title comes first, then the two versionstr lines in their order.
    EXPECT_THAT(run.messages, HasSubstr("About\nMy Game\n" + utf8("第二版") + "\n"));
}

TEST(ShellTexts, ConsentQuestionSpeaksThePlayersLanguageAndNamesTheRequest) {
    const ConsentRequest request{ConsentKind::Program, "/games/{name}", "tool.sh", {"--one"}};
    const std::string english = consentQuestion(request, UiLanguage::English);
    // The whole text is compared, so any change of wording has to be made here too. The program
    // and its argument each get their own quotes, which shows where one ends and the next begins.
    EXPECT_EQ(english,
              "The game in \"/games/{name}\" wants to start the program \"tool.sh\" \"--one\".\n\n"
              "The program runs with your rights and can do anything you can.\n\n"
              "Allow it? The answer is remembered for this game.");
    const std::string japanese = consentQuestion(request, UiLanguage::Japanese);
    EXPECT_THAT(japanese, HasSubstr(utf8("「/games/{name}」")));
    EXPECT_THAT(japanese, HasSubstr("\"tool.sh\" \"--one\""));
    EXPECT_THAT(japanese, HasSubstr(utf8("許可しますか？")));
    // Catches an English sentence left in the Japanese question.
    EXPECT_THAT(japanese, Not(HasSubstr("Allow")));
    for (ConsentKind kind : {ConsentKind::Document, ConsentKind::Plugin}) {
        const ConsentRequest other{kind, "/g", "x", {}};
        EXPECT_NE(consentQuestion(other, UiLanguage::English), english);
        // The name of the document or plugin is quoted the same way as a program, also in Japanese
        // and with no arguments.
        EXPECT_THAT(consentQuestion(other, UiLanguage::Japanese), HasSubstr("\"x\""));
    }
}

}  // namespace
}  // namespace velkan::test
