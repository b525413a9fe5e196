// What a game may start or load: programs and plug-ins only from inside its
// directory, addresses only over http and https, each only with the
// player's consent, which is remembered per game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/consent.h"
#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Words = std::vector<std::string>;

// Starts nothing: keeps the words of every start.
class RecordingLauncher : public ProgramLauncher {
public:
    // The directory argument stays unnamed and unread, so the tests that use this launcher check
    // the words of a start and not where it would run. The result holds a child instead of an
    // empty optional, so the caller sees a start that went through.
    std::optional<ChildProcess> start(const Words& words, const std::string&) override {
        started.push_back(words);
        return ChildProcess::ended();
    }
    // Goes into the same list as start(), so a test sees both kinds of start in the order they
    // came, but cannot tell them apart.
    void startDetached(const Words& words, const std::string&) override {
        started.push_back(words);
    }
    std::vector<Words> started;
};

// A game inside a folder of its own, beside a file a hostile game would reach.
struct TrustGame {
    // The writes come before the link because create_symlink throws if the game folder does not
    // exist yet. The link's own name lies inside the game while its target lies outside. Helper.sh
    // has a capital letter so that a script can ask for it in another case.
    TrustGame() {
        outer.write("outside.sh", "#!/bin/sh\n");
        outer.write("game/tool.sh", "#!/bin/sh\n");
        outer.write("game/sub/Helper.sh", "#!/bin/sh\n");
        outer.write("game/readme.txt", "read me");
        fs::create_symlink("/bin/sh", path() + "/link.sh");
    }
    std::string path() const { return outer.path() + "/game"; }
    // Resolves links in the path, so expected words still match when the temporary directory is
    // itself reached through a link. The file must exist, or fs::canonical throws.
    std::string canonical(const std::string& name) const {
        return fs::canonical(path() + "/" + name).string();
    }

    // Plays the body on the headless host; what it started and said.
    struct Outcome {
        int status;
        std::vector<Words> started;
        std::string warnings;
    };
    // Each call overwrites 0.txt, so one TrustGame serves a whole table of cases. The launcher is
    // passed as a bare pointer; it is declared before the run and so outlives it. The captured
    // text must be fetched before the next capture starts, as GoogleTest permits one at a time.
    Outcome play(const std::string& body, bool allowPrograms) const {
        outer.write("game/0.txt", std::string(kEmptyDefinitions) + body + "\nend\n");
        RecordingLauncher launcher;
        HeadlessOptions options;
        options.allowPrograms = allowPrograms;
        options.programs = &launcher;
        ::testing::internal::CaptureStderr();
        GameRun run = runGameIn(path(), std::move(options));
        std::string warnings = ::testing::internal::GetCapturedStderr();
        return {run.status, launcher.started, warnings};
    }

    GameDir outer;
};

// Where xdg-open is not installed the expected first word is the bare name, so the table below
// does not depend on the machine having it.
std::string opener() {
    return findSystemProgram("xdg-open").value_or("xdg-open");
}

TEST(Consent, ProgramsAndAddressesOnlyFromTheGameAndWhenAllowed) {
    TrustGame game;
    struct Case {
        const char* body;
        bool allowed;
        // One inner list per start, the program first and then its arguments. The refusal loop
        // does not read this field; it checks for an empty list directly.
        std::vector<Words> started;  // none when refused
        const char* warning;         // part of the one warning of a refusal
    };
    // Most rows set allowed to true, so that the name itself must be the reason for the refusal.
    // The two rows with false use a program and an address of kinds that the second table accepts,
    // which leaves the missing permission as the reason.
    const std::vector<Case> cases = {
        {"winexec \"touch pwned\",0", true, {}, "not a program inside the game directory"},
        {"winexec \"sh -c id\",1", true, {}, "not a program inside the game directory"},
        {"winexec \"/bin/touch pwned\",0", true, {}, "not a program inside the game directory"},
        {"winexec \"..\\outside.sh\",0", true, {}, "not a program inside the game directory"},
        {"winexec \"../outside.sh\",0", true, {}, "not a program inside the game directory"},
        {"winexec \"sub/../../outside.sh\",0", true, {}, "not a program inside the game directory"},
        {"winexec \"link.sh -c id\",0", true, {}, "not a program inside the game directory"},
        {"winexec \"tool.sh\",0", false, {}, "--allow-programs"},
        {"shell \"https://example.org/\"", false, {}, "--allow-programs"},
        {"shell \"file:///etc/passwd\"", true, {}, "neither an http or https address"},
        {"shell \"javascript:alert(1)\"", true, {}, "neither an http or https address"},
        {"shell \"/etc/passwd\"", true, {}, "neither an http or https address"},
        {"shell \"..\\outside.sh\"", true, {}, "neither an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto outcome = game.play(c.body, c.allowed);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.started, IsEmpty());
        EXPECT_THAT(outcome.warnings, HasSubstr(c.warning));
        // Counting line ends proves that a refusal prints exactly one line; HasSubstr alone would
        // also pass if the warning were repeated.
        EXPECT_EQ(std::count(outcome.warnings.begin(), outcome.warnings.end(), '\n'), 1)
            << outcome.warnings;
    }
    // The recording launcher runs nothing, so this file could appear only if a command had started
    // touch by some way around the launcher.
    EXPECT_FALSE(fs::exists(game.path() + "/pwned"));

    // Programs and files are expected as full canonical paths, addresses exactly as the script
    // wrote them, capitals included. SUB\helper.SH must find sub/Helper.sh, so the backslash
    // counts as a separator and case is ignored. "tool.sh a b" becomes three words.
    const std::vector<Case> started = {
        {"winexec \"tool.sh a b\",1", true, {{game.canonical("tool.sh"), "a", "b"}}, ""},
        {"winexec \"SUB\\helper.SH\",0", true, {{game.canonical("sub/Helper.sh")}}, ""},
        {"shell \"http://example.org/?q=1\"", true, {{opener(), "http://example.org/?q=1"}}, ""},
        {"shell \"HTTPS://example.org/\"", true, {{opener(), "HTTPS://example.org/"}}, ""},
        {"shell \"readme.txt\"", true, {{opener(), game.canonical("readme.txt")}}, ""},
    };
    for (const Case& c : started) {
        SCOPED_TRACE(c.body);
        auto outcome = game.play(c.body, c.allowed);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.started, c.started);
        EXPECT_EQ(outcome.warnings, "");
    }
}

// Uses no recording launcher, so the script really runs. It writes marked.txt by a relative name,
// and finding that file in the game's folder shows which directory it ran in. The file is read
// right after the run, so the script must have finished by then.
TEST(Consent, AllowedProgramRunsForRealInsideTheGame) {
    GameDir dir;
    writeProgram(dir, "mark.sh", "echo \"$1\" > marked.txt\n");
    dir.write("0.txt", std::string(kEmptyDefinitions) + "winexec \"mark.sh yes\",1\nend\n");
    GameRun run = runGame(dir, programsAllowed());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(dir.read("marked.txt"), "yes\n");

    // Without this the file from the first run would still be there and the last check would fail
    // even though the second run started nothing.
    fs::remove(dir.path() + "/marked.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runGame(dir).status, 0);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("--allow-programs"));
    EXPECT_FALSE(fs::exists(dir.path() + "/marked.txt"));
}

TEST(Consent, PluginsOnlyFromTheGameAndWhenAllowed) {
    GameDir outer;
    const std::string game = outer.path() + "/game";
    // The same library lies inside the game and beside it, so the rows with ".." name a file that
    // exists and loads, and are refused for its place alone.
    outer.write("game/plugins/pic.spi.so", fileBytes(VELKAN_TEST_PICTURE_PLUGIN));
    outer.write("plugins/pic.spi.so", fileBytes(VELKAN_TEST_PICTURE_PLUGIN));
    outer.write("game/red.pic", "2 3 24 ff0000");
    struct Case {
        std::string library;
        bool allowed;
        int status;           // 1 when the picture cannot be read
        const char* warning;  // part of the warning, or empty
    };
    // The first two rows differ only in the permission, so the status of the bg command shows
    // whether the plug-in was used. The script's name plugins\pic.spi stands for the file
    // plugins/pic.spi.so.
    const std::vector<Case> cases = {
        {"plugins\\pic.spi", true, 0, ""},
        {"plugins\\pic.spi", false, 1, "--allow-plugins"},
        {VELKAN_TEST_PICTURE_PLUGIN, true, 1, "is not inside the game directory"},
        {"..\\plugins\\pic.spi", true, 1, "is not inside the game directory"},
        {"../plugins/pic.spi", true, 1, "is not inside the game directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        outer.write("game/0.txt", "*define\nspi \"" + c.library +
                                      "|PIC\"\ngame\n*start\nbg \"red.pic\",1\nend\n");
        HeadlessOptions options;
        options.allowPlugins = c.allowed;
        ::testing::internal::CaptureStderr();
        GameRun run = runGameIn(game, std::move(options));
        std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.status, c.status) << run.messages;
        // An empty string is a part of every text, so HasSubstr would accept any output here; the
        // case without a warning needs the exact comparison.
        if (*c.warning) {
            EXPECT_THAT(warnings, HasSubstr(c.warning));
        } else {
            EXPECT_EQ(warnings, "");
        }
    }
}

// A host that asks the player: the answers are given in turn, the questions kept.
class AskingHost : public HeadlessHost {
public:
    explicit AskingHost(std::vector<bool> answers)
        : HeadlessHost(HeadlessOptions{}), answers_(std::move(answers)) {}
    bool askConsent(const ConsentRequest& request) override {
        asked.push_back(request);
        // at() throws when there are more questions than prepared answers, so an unexpected
        // question fails the test. The request is stored before that.
        bool answer = answers_.at(next_++);
        return answer;
    }
    bool asksThePlayer() const override { return true; }
    std::vector<ConsentRequest> asked;

private:
    std::vector<bool> answers_;
    size_t next_ = 0;
};

// Five calls use up three answers: yes for the first game's program, no for the second game's
// program, no for the first game's plug-in. The second and fifth calls must be answered from what
// was remembered.
TEST(Consent, ThePlayersAnswerIsRememberedPerGameAndName) {
    GameDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    GameDir first, second;
    AskingHost host({true, false, false});
    GameDirectory firstGame(first.path()), secondGame(second.path());

    EXPECT_TRUE(obtainConsent(host, firstGame, ConsentKind::Program, "tool.sh", {"a"}));
    // Other arguments but the same name: the earlier yes still holds, so arguments are shown in
    // the question but are not part of what is remembered.
    EXPECT_TRUE(obtainConsent(host, firstGame, ConsentKind::Program, "tool.sh", {"b"}));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(obtainConsent(host, secondGame, ConsentKind::Program, "tool.sh"));
    EXPECT_FALSE(obtainConsent(host, firstGame, ConsentKind::Plugin, "tool.sh"));
    EXPECT_FALSE(obtainConsent(host, firstGame, ConsentKind::Plugin, "tool.sh"));
    std::string warnings = ::testing::internal::GetCapturedStderr();
    // Three refusals give three lines, the last of them from a remembered no, so a refusal is
    // reported even when no question is asked.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 3) << warnings;

    ASSERT_EQ(host.asked.size(), 3u) << "each remembered answer is asked once";
    EXPECT_EQ(host.asked[0].name, "tool.sh");
    EXPECT_THAT(host.asked[0].arguments, ElementsAre("a"));
    EXPECT_EQ(host.asked[0].gameDir, fs::canonical(first.path()).string());
    EXPECT_THAT(consentQuestion(host.asked[0], UiLanguage::English),
                HasSubstr("\"tool.sh\" \"a\""));

    std::ifstream file(config.path() + "/velkan/consent.ini");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The first game's plug-in was answered last, yet its line stands in the first section, ahead
    // of the second game's. A new answer therefore joins its game's section instead of being added
    // at the end of the file.
    EXPECT_EQ(text, "[" + fs::canonical(first.path()).string() +
                        "]\nprogram tool.sh=yes\nplugin tool.sh=no\n[" +
                        fs::canonical(second.path()).string() + "]\nprogram tool.sh=no\n");
}

TEST(Consent, KeysCannotBeForgedThroughTheirNames) {
    GameDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    GameDir dir;
    GameDirectory game(dir.path());
    AskingHost host({false, true});
    // Put unchanged into a line of the form "program NAME=no", this would break into three lines,
    // the second reading "program evil.sh=yes" in this game's own section.
    const std::string forged = "x=no\nprogram evil.sh=yes\n[other]";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(obtainConsent(host, game, ConsentKind::Program, forged));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(obtainConsent(host, game, ConsentKind::Program, "evil.sh"));
    // The call above returns true either way, from the host's second answer or from a forged yes.
    // Only the count tells them apart: two questions mean that evil.sh was really asked about.
    EXPECT_EQ(host.asked.size(), 2u) << "the forged name answered nothing for evil.sh";
}

}  // namespace
}  // namespace velkan::test
