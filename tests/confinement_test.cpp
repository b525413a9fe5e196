// A downloaded game reaches nothing outside its directory: not by "..", an
// absolute or drive name, a Shift-JIS lead byte before '/', or a link it
// ships. Every command that reads, writes or removes a file the game names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "picture_fixtures.h"
#include "platform/game_files.h"
#include "program/engine.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

constexpr const char* kLeadByteDir = "\x81";  // a lone lead byte names it

// A game in "game" beside "outside", which holds what it must not reach, and
// the links a hostile game ships: to the directory and to each file.
class HostileGame {
public:
    HostileGame() {
        fs::create_directories(game() + "/" + kLeadByteDir);
        fs::create_directories(game() + "/x");
        fs::create_directories(outside());
        outer_.write("outside/victim.txt", "keep");
        outer_.write("outside/secret.ini", "[s]\nk=stolen\n");
        const std::string picture = asString(bmpFileOf(pictureOf({{{1, 2, 3}, {4, 5, 6}}})));
        outer_.write("outside/p.bmp", picture);
        outer_.write("outside/tone.wav", toneWave(20));
        outer_.write("game/p.bmp", picture);
        outer_.write("game/x/p.bmp", picture);
        outer_.write("game/face_b.bmp", picture);
        outer_.write("game/face_w.bmp", picture);
        for (const char* link : {"dirlink", "_x", "out"}) {
            fs::create_directory_symlink("../outside", game() + "/" + link);
        }
        const std::pair<const char*, const char*> fileLinks[] = {
            {"filelink.txt", "victim.txt"}, {"_p.bmp00.bmp", "victim.txt"},
            {"inilink.ini", "secret.ini"},  {"piclink.bmp", "p.bmp"},
            {"tonelink.wav", "tone.wav"},
        };
        for (const auto& [link, target] : fileLinks) {
            fs::create_symlink(std::string("../outside/") + target, game() + "/" + link);
        }
    }

    std::string game() const { return outer_.path() + "/game"; }
    std::string outside() const { return outer_.path() + "/outside"; }

    // Plays the body; what it said on standard error is in `warnings`.
    GameRun play(const std::string& body) {
        outer_.write("game/0.txt", std::string(kEmptyDefinitions) + body + "end\n");
        ::testing::internal::CaptureStderr();
        GameRun run = runGameIn(game());
        warnings = ::testing::internal::GetCapturedStderr();
        return run;
    }

    // Every file and directory outside the game, with the files' bytes.
    std::map<std::string, std::string> outsideTheGame() const {
        std::map<std::string, std::string> found;
        for (auto it = fs::recursive_directory_iterator(outer_.path());
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string relative = fs::relative(it->path(), outer_.path()).string();
            if (relative == "game") {
                it.disable_recursion_pending();
                continue;
            }
            found[relative] = it->is_regular_file() ? outer_.read(relative) : "(directory)";
        }
        return found;
    }

    std::string warnings;

private:
    GameDir outer_;
};

// The names by which a game could try to reach the file "outside/NAME".
std::vector<std::string> namesLeadingOut(const HostileGame& hostile, const std::string& name) {
    return {
        "..\\outside\\" + name,
        "../outside/" + name,
        "x\\..\\..\\outside\\" + name,
        "..\\..\\..\\..\\..\\..\\..\\..\\" + hostile.outside().substr(1) + "/" + name,
        std::string(kLeadByteDir) + "/..\\..\\outside\\" + name,
        std::string(kLeadByteDir) + "/../../outside/" + name,
        hostile.outside() + "/" + name,
        "\\" + hostile.outside().substr(1) + "\\" + name,
        "C:\\outside\\" + name,
        "dirlink\\" + name,
    };
}

// The longest names a script can give, one long component and many short
// ones: found nowhere, and nothing breaks.
std::vector<std::string> longNames() {
    std::string deep;
    for (int i = 0; i < 125; ++i) deep += "d\\";
    return {std::string(250, 'a') + ".txt", deep + "x"};
}

struct ReadingCommand {
    const char* what;
    const char* target;    // the file in "outside" the hostile names reach for
    const char* fileLink;  // the game's link to it
    std::string (*script)(const std::string& name);
    void (*expectMissing)(const GameRun& run);
};

void expectLoadError(const GameRun& run) {
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages, HasSubstr(utf8("ロードエラー")));
    EXPECT_THAT(run.messages, HasSubstr(utf8("を開けません。")));
}

const ReadingCommand kReadingCommands[] = {
    {"getini", "secret.ini", "inilink.ini",
     [](const std::string& name) {
         return "mov $1,\"old\"\ngetini $1,\"" + name + "\",\"s\",\"k\"\n";
     },
     [](const GameRun& run) {
         EXPECT_EQ(run.status, 0) << run.messages;
         EXPECT_EQ(run.engine->vars.strings[1], "");
     }},
    {"a picture", "p.bmp", "piclink.bmp",
     [](const std::string& name) { return "bg \"" + name + "\",1\n"; }, expectLoadError},
    {"a sound", "tone.wav", "tonelink.wav",
     [](const std::string& name) { return "wave \"" + name + "\"\n"; },
     [](const GameRun& run) {
         expectLoadError(run);
         EXPECT_THAT(run.soundLog, Not(HasSubstr("wave-play")));
     }},
    {"a cursor", "victim.txt", "filelink.txt",
     [](const std::string& name) { return "mousecursor \"" + name + "\"\n"; },
     [](const GameRun& run) {
         EXPECT_EQ(run.status, 1);
         EXPECT_THAT(run.messages, HasSubstr(utf8("カーソルファイルが見つかりません。")));
     }},
};

TEST(Confinement, ReadsOfNamesLeadingOutFindNothingAndSaySo) {
    HostileGame hostile;
    for (const ReadingCommand& command : kReadingCommands) {
        auto names = namesLeadingOut(hostile, command.target);
        names.push_back(command.fileLink);
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(command.what) + " " + name);
            GameRun run = hostile.play(command.script(name));
            command.expectMissing(run);
            EXPECT_THAT(hostile.warnings, HasSubstr("outside the game directory"));
        }
        for (const std::string& name : longNames()) {
            SCOPED_TRACE(std::string(command.what) + " a long name");
            command.expectMissing(hostile.play(command.script(name)));
        }
    }
}

TEST(Confinement, ANameLeadingOutIsToldOnce) {
    HostileGame hostile;
    GameRun run = hostile.play(
        "getini $1,\"inilink.ini\",\"s\",\"k\"\n"
        "getini $1,\"inilink.ini\",\"s\",\"k\"\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::string& warnings = hostile.warnings;
    const size_t first = warnings.find("inilink.ini");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(warnings.find("inilink.ini", first + 1), std::string::npos) << warnings;
}

// Writes through links and lead bytes land nowhere; the game goes on, as
// the commands report no failed write.
TEST(Confinement, WritesAndRemovalsTouchNothingOutside) {
    HostileGame hostile;
    std::vector<std::string> scripts;
    auto victims = namesLeadingOut(hostile, "victim.txt");
    victims.push_back("filelink.txt");
    for (const std::string& name : victims) {
        scripts.push_back("filecreate \"" + name + "\"\n");
        scripts.push_back("fileremove \"" + name + "\"\n");
    }
    for (const std::string& name : longNames()) scripts.push_back("filecreate \"" + name + "\"\n");
    scripts.push_back("bmpcut \"x\\p.bmp\",1,1\n");  // writes "_x\p.bmp00.bmp", a directory link
    scripts.push_back("bmpcut \"p.bmp\",1,1\n");     // writes "_p.bmp00.bmp", a file link
    scripts.push_back("bw2a \"face\"\n");            // writes in "out", a directory link
    scripts.push_back("bw2a2 \"face\"\n");
    const auto before = hostile.outsideTheGame();
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        GameRun run = hostile.play(script);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(hostile.outsideTheGame(), before);
    }
    EXPECT_TRUE(fs::is_symlink(hostile.game() + "/filelink.txt"));
}

// A pipe would hang the game that opens it, waiting for the other end.
TEST(Confinement, APipeTheGameShipsIsNoFile) {
    HostileGame hostile;
    ASSERT_EQ(::mkfifo((hostile.game() + "/pipe.bmp").c_str(), 0644), 0);
    GameRun read = hostile.play("getini $1,\"pipe.bmp\",\"s\",\"k\"\nfilecreate \"pipe.bmp\"\n");
    EXPECT_EQ(read.status, 0) << read.messages;
    expectLoadError(hostile.play("bg \"pipe.bmp\",1\n"));
}

// A lead byte before '/' stands alone, so the name means what the kernel
// would make of it: here a file beside the directory it names.
TEST(Confinement, ALeadByteBeforeASlashStandsAlone) {
    HostileGame hostile;
    GameRun run = hostile.play("filecreate \"" + std::string(kLeadByteDir) + "/..\\made.txt\"\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(fs::exists(hostile.game() + "/made.txt"));
    EXPECT_TRUE(staysInGameDir("\x81/x"));
    EXPECT_FALSE(staysInGameDir("\x81/../.."));
}

}  // namespace
}  // namespace velkan::test
