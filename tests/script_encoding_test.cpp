// A script written in UTF-8 plays as its Shift-JIS twin: the twins are made
// here from the committed Shift-JIS fixtures, with and without a mark.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "base/encoding.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;

struct FixtureRun {
    const char* fixture;
    std::string options;  // "@" stands for the game's folder
};

struct Played {
    std::string vars;
    RgbImage screen;
};

enum class Form { ShiftJis, Utf8, Utf8WithMark };

// A copy of the fixture, its script in the given form.
void copyFixture(const FixtureRun& run, Form form, const GameDir& game) {
    fs::copy(fs::path(VELKAN_FIXTURES) / run.fixture, game.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string script = game.read("0.txt");
    if (form != Form::ShiftJis) script = sjisToUtf8(script);
    if (form == Form::Utf8WithMark) script = "\xEF\xBB\xBF" + script;
    game.write("0.txt", script);
}

Played play(const FixtureRun& run, Form form) {
    GameDir game;
    copyFixture(run, form, game);
    std::string options = run.options;
    for (size_t at; (at = options.find('@')) != std::string::npos;) {
        options.replace(at, 1, game.path());
    }
    GameDir out;
    std::string command = std::string(VELKAN_BINARY) + " --headless " + game.path() + " " +
                          options + " --dump-vars " + out.path() + "/vars.json --screenshot " +
                          out.path() + "/end.png 2>" + out.path() + "/stderr";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << run.fixture << out.read("stderr");
    return {out.read("vars.json"), readPng(out.path() + "/end.png")};
}

TEST(ScriptEncoding, Utf8TwinsPlayAsTheShiftJisFixtures) {
    const FixtureRun runs[] = {
        {"language_tour", "--autoclick"},
        {"text_page", "--input @/input.txt --idle-ms 3000"},
    };
    for (const FixtureRun& run : runs) {
        Played original = play(run, Form::ShiftJis);
        ASSERT_NE(original.vars, "") << run.fixture;
        for (Form form : {Form::Utf8, Form::Utf8WithMark}) {
            Played twin = play(run, form);
            EXPECT_EQ(twin.vars, original.vars) << run.fixture;
            EXPECT_EQ(twin.screen.width, original.screen.width) << run.fixture;
            EXPECT_TRUE(twin.screen.rgb == original.screen.rgb) << run.fixture;
        }
    }
}

// What the interpreter writes stays Shift-JIS whatever the script was.
TEST(ScriptEncoding, SavedTextOfAUtf8ScriptIsShiftJis) {
    GameDir dir;
    dir.write("0.txt", utf8("*define\nglobalon\ngame\n*start\nmov $200,\"猫あ\"\nend\n"));
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(dir.read("gloval.sav").find("猫あ"), std::string::npos);
}

}  // namespace
}  // namespace velkan::test
