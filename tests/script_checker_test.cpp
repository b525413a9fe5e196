// `--check`: every kind of fault a game can ship with, found without running
// the game, and none in games that are sound.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>

#include "archive_builder.h"
#include "check/argument_kinds.h"
#include "check/script_checker.h"
#include "engine/script_keys.h"
#include "picture_fixtures.h"
#include "program/command_table.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// The status is 0 when the game is accepted, even with warnings, and 1 when a fault was found. The
// output is the complete printed text.
struct Checked {
    int status;
    std::string output;
};

using Files = std::vector<std::pair<std::string, std::string>>;

Checked check(const GameDir& dir) {
    // The checker runs here inside the test process, on an engine opened on the folder; the
    // command line tests at the end start the real program instead.
    TestEngine test(dir.path());
    std::ostringstream out;
    int status = checkGame(*test.engine, out);
    return {status, out.str()};
}

Checked checkFiles(const Files& files) {
    // The folder lives until the function returns, so its files are there while check() reads
    // them. The result holds its own text and stays valid afterwards.
    GameDir dir;
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    return check(dir);
}

// The body starts on line 4, after the empty definition block.
std::string game(std::string_view body) {
    return std::string(kEmptyDefinitions) + std::string(body);
}

// The Japanese literals in these tests are Shift-JIS while the checker prints UTF-8, so the
// message is converted before it is compared. The file name is fixed, so faults in other files
// have to be spelled out by the test.
std::string fault(int line, std::string_view sjisMessage) {
    return "0.txt:" + std::to_string(line) + ": " + utf8(sjisMessage) + "\n";
}

// The label is passed without its asterisk, which is added here.
std::string missingLabel(int line, const std::string& label) {
    return fault(line, "ラベル*" + label + "は存在しません");
}

// The name has to be written as the checker reports it, with the folder and the backslash it adds:
// the voice word vhello is looked up as voice\hello.wav.
std::string missingFile(int line, const std::string& name) {
    return fault(line, "ファイル" + name + "を開けません。");
}

// A complete bitmap of one black pixel, for cases in which a picture must be readable and not
// merely present.
std::string tinyBmp() {
    return asString(bmpFileOf(pictureOf({{{0, 0, 0}}})));
}

std::string illegal(int line, const std::string& name) {
    return fault(line, "不正な命令\"" + name + "\"です。");
}

// The default of expected lets the table of accepted games leave it out, since those cases need no
// fault text.
struct CheckCase {
    const char* what;
    Files files;  // 0.txt among them
    std::string expected{};
};

// Compares the full output, so a fault that is missing, extra, out of order or on the wrong line
// fails the case.
TEST(ScriptChecker, FindsEachKindOfFaultAtItsLine) {
    const std::vector<CheckCase> cases = {
        {"unknown command", {{"0.txt", game("wait 1\nfoo 1\nend\n")}}, illegal(5, "foo")},
        {"definition command in the game",
         {{"0.txt", game("numalias a,1\nend\n")}},
         illegal(4, "numalias")},
        {"story text in the definition block",
         {{"0.txt", "*define\nこんにちは\ngame\n*start\nend\n"}},
         fault(2, "*defineブロックには、表示文はおけません。")},
        {"goto", {{"0.txt", game("goto *nowhere\n")}}, missingLabel(4, "nowhere")},
        {"gosub after a condition",
         {{"0.txt", game("if %1==0 gosub *sub\nend\n")}},
         missingLabel(4, "sub")},
        {"label given as a string", {{"0.txt", game("goto \"*away\"\n")}}, missingLabel(4, "away")},
        {"tablegoto's later labels",
         {{"0.txt", game("tablegoto 0,*start,*gone\n")}},
         missingLabel(4, "gone")},
        {"select targets on continued lines",
         {{"0.txt", game("select \"a\",*start,\n  \"b\",*b_gone,\n  \"c\",*c_gone\nend\n")}},
         missingLabel(5, "b_gone") + missingLabel(6, "c_gone")},
        {"trap and timer trap",
         {{"0.txt", game("trap *t\ntimertrap *u,100\ntrap off\nend\n")}},
         missingLabel(4, "t") + missingLabel(5, "u")},
        {"textgosub and lchk",
         {{"0.txt", "*define\ntextgosub *tg\ngame\n*start\nif lchk *seen end\nend\n"}},
         missingLabel(2, "tg") + missingLabel(5, "seen")},
        {"entry labels", {{"0.txt", "*define\ngame\nend\n"}}, missingLabel(1, "start")},
        {"missing comma",
         {{"0.txt", game("mov %1 2\nend\n")}},
         fault(4, "コンマが必要なところにコンマが有りません。")},
        {"number expected",
         {{"0.txt", game("wait x\nend\n")}},
         fault(4, "数字がくるべきところに数字がありません。")},
        {"string expected",
         {{"0.txt", game("mov $1,7\nend\n")}},
         fault(4, "文字列が来るべきところに文字列がありません。")},
        {"unterminated string",
         {{"0.txt", game("puttext \"abc\nend\n")}},
         fault(4, "文字列中に改行が有ります。")},
        {"variable out of range",
         {{"0.txt", game("mov %4096,1\nend\n")}},
         fault(4, "変数番号4096は範囲外です。（0～4095）")},
        {"bad colour",
         {{"0.txt", game("bar 0,1,2,3,4,5,6,#12x456\nend\n")}},
         fault(4, "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。")},
        {"bad condition",
         {{"0.txt", game("if %1 ! 2 end\nend\n")}},
         fault(4, "if条件式が間違っています。")},
        {"log check in the definition block",
         {{"0.txt", "*define\nif fchk \"a.bmp\" game\ngame\n*start\nend\n"}},
         fault(2, "fchk条件式は、定義ブロックでは使えません。")},
        {"bad trap word",
         {{"0.txt", game("trap never\nend\n")}},
         fault(4, "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。")},
        {"bad rmenu keyword",
         {{"0.txt", "*define\nrmenu \"a\",save,\"b\",fly\ngame\n*start\nend\n"}},
         fault(2, "rmenu命令へのパラメータが間違っています。")},
        {"undefined effect",
         {{"0.txt", "*define\neffect 2,10,100\ngame\n*start\nprint 2\nprint 3\nend\n"}},
         fault(6, "未定義のエフェクトを使いました")},
        {"one fault per line, the next line checked",
         {{"0.txt", game("wait x:foo\nbaz\nend\n")}},
         fault(4, "数字がくるべきところに数字がありません。") + illegal(5, "baz")},
        {"background picture",
         {{"0.txt", game("bg \"room.bmp\",1\nend\n")}},
         missingFile(4, "room.bmp")},
        {"sprite picture behind its tags",
         {{"0.txt", game("lsp 1,\":a;sprite.bmp\",0,0\nend\n")}},
         missingFile(4, "sprite.bmp")},
        {"malformed picture tag",
         {{"0.txt", game("lsp 1,\":s#12345\",0,0\nend\n")}},
         fault(4, "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。")},
        {"sounds, music and movies",
         {{"0.txt",
           game("wave \"se.wav\"\nplay \"bgm.mid\"\ndwave 1,\"ch.wav\"\navi \"op.avi\",1\nend\n")}},
         missingFile(4, "se.wav") + missingFile(5, "bgm.mid") + missingFile(6, "ch.wav") +
             missingFile(7, "op.avi")},
        {"window, effect mask, button and cursor pictures",
         {{"0.txt",
           "*define\neffect 2,15,100,\"mask.bmp\"\ngame\n*start\n"
           "setwindow 0,0,20,5,16,16,0,2,0,0,0,\"win.bmp\",10,10\n"
           "btndef \"buttons.bmp\"\nmousecursor \"arrow.cur\"\nend\n"}},
         missingFile(2, "mask.bmp") + missingFile(5, "win.bmp") + missingFile(6, "buttons.bmp") +
             missingFile(7, "arrow.cur")},
        {"the mask of a mask-join picture",
         {{"0.txt", game("lsp 1,\":mmask.bmp;sprite.bmp\",0,0\nend\n")}, {"sprite.bmp", tinyBmp()}},
         missingFile(4, "mask.bmp")},
        {"variable of the wrong kind",
         {{"0.txt", game("selnum $1,\"a\",\"b\"\nend\n")}},
         "0.txt:4: a numeric variable (%) is needed here\n"},
        {"voice word", {{"0.txt", game("vhello\nend\n")}}, missingFile(4, "voice\\hello.wav")},
        {"pictures play would refuse",
         {{"0.txt", game("bg \"a.png\",1\nbg \"b.jpg\",1\nlsp 1,\"c.bmp\",0,0\nend\n")},
          {"a.png", "\x89PNG"},
          {"b.jpg", "\xFF\xD8 no more"},
          {"c.bmp", "BM"}},
         missingFile(4, "a.png") + fault(5, "ロード失敗!") + fault(6, "ロード失敗!")},
        {"archive member missing",
         {{"0.txt", "*define\nvka\ngame\n*start\nbg \"in.bmp\",1\nbg \"out.bmp\",1\nend\n"},
          {"arc.vka", vkaArchive({storedMember("in.bmp", "BM")})}},
         missingFile(6, "out.bmp")},
    };
    // All the cases are run even if one fails, and the case's name is printed to tell which table
    // entry it was.
    for (const CheckCase& c : cases) {
        Checked checked = checkFiles(c.files);
        EXPECT_EQ(checked.output, c.expected) << c.what;
        EXPECT_EQ(checked.status, 1) << c.what;
    }
}

// What the checker printed besides its warnings, which accept the script.
std::string withoutWarnings(const std::string& output) {
    std::istringstream lines(output);
    std::string kept;
    // getline drops the line end, so it is put back on each line that is kept. An output made up
    // of warnings alone therefore becomes an empty string.
    for (std::string line; std::getline(lines, line);) {
        if (line.find(": warning: ") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

TEST(ScriptChecker, AcceptsWhatARunAccepts) {
    // A label or picture name held in a variable is accepted, because its value is not known
    // without running the game. Room.BMP is found as room.bmp, so letter case does not matter. The
    // PNG here has the same bytes that are refused in the fault table; the spi line that claims
    // its kind makes the difference, and that line also causes a warning.
    const std::vector<CheckCase> cases = {
        {"aliases, string labels and variables",
         {{"0.txt",
           "*define\nnumalias n,3\nstralias where,\"*start\"\ngame\n*start\n"
           "mov %n,1:mov $1,where:goto $1\n"}}},
        {"labels and pictures from variables", {{"0.txt", game("goto $1\nbg $2,1\n")}}},
        {"text pictures, colours and words",
         {{"0.txt", game("lsp 1,\":s#ffffff#000000abc\",0,0\nbg black,1\nbg #102030,1\n"
                         "monocro off\nmousecursor off\nend\n")}}},
        {"CD tracks and empty sound names",
         {{"0.txt", "*define\nclickvoice \"\",\"\"\ngame\n*start\nplay \"*2\"\nend\n"}}},
        {"story text with variables and tags", {{"0.txt", game("%1 回目 $2 #ff0000赤@\nend\n")}}},
        {"a picture in the game directory or an archive",
         {{"0.txt", "*define\nvka\ngame\n*start\nbg \"Room.BMP\",1\nbg \"in.bmp\",2,300\nend\n"},
          {"room.bmp", tinyBmp()},
          {"arc.vka", vkaArchive({storedMember("in.bmp", tinyBmp())})}}},
        {"a picture of a kind a plug-in reads",
         {{"0.txt", "*define\nspi \"png.so|PNG\"\ngame\n*start\nbg \"a.png\",1\nend\n"},
          {"a.png", "\x89PNG"}}},
        {"a select spread over lines, trap words, effect kinds",
         {{"0.txt", game("select \"a\",*start\n  ,\"b\",*start\ntrap stop\nprint 10,200\nend\n")}}},
    };
    for (const CheckCase& c : cases) {
        Checked checked = checkFiles(c.files);
        // Warnings are taken out before the comparison because a game may use plug-ins and still
        // be sound; the status must be 0 with them as well.
        EXPECT_EQ(withoutWarnings(checked.output), "") << c.what;
        EXPECT_EQ(checked.status, 0) << c.what;
    }
}

TEST(ScriptChecker, NamesTheScriptFileOfTheFault) {
    // Lines are counted anew in each numbered file. The goto is on the second line of 1.txt and is
    // reported as 1.txt:2, not by its place in the joined script.
    Checked numbered =
        checkFiles({{"0.txt", "*define\ngame\n*start\n"}, {"1.txt", "wait 1\ngoto *x\n"}});
    EXPECT_EQ(numbered.output, "1.txt:2: " + utf8("ラベル*xは存在しません") + "\n");

    std::string scrambled = game("wait 1\ngoto *x\n");
    applyKey({reinterpret_cast<uint8_t*>(scrambled.data()), scrambled.size()},
             std::span<const uint8_t>(&kOneByteKey, 1));
    // A scrambled file is reported under its own name, with line numbers of the readable text.
    Checked single = checkFiles({{kOneByteKeyFile, scrambled}});
    EXPECT_EQ(single.output,
              std::string(kOneByteKeyFile) + ":5: " + utf8("ラベル*xは存在しません") + "\n");
}

// A UTF-8 source is named as such; every character Shift-JIS cannot hold is
// a fault at its line.
TEST(ScriptChecker, SaysWhichSourcesWereUtf8AndWhatCannotBeConverted) {
    const std::string unwritable = "\xE4\xBB\xAC";  // U+4EEC
    // The literal is Shift-JIS, so utf8() turns the whole script into its UTF-8 form. Being read
    // as UTF-8 is a note and not a fault, so the status stays 0.
    Checked clean = checkFiles({{"0.txt", utf8(game("あ\nend\n"))}});
    EXPECT_EQ(clean.output, "0.txt: read as UTF-8\n");
    EXPECT_EQ(clean.status, 0);

    Checked faulty = checkFiles(
        {{"0.txt", game("あ\n")}, {"1.txt", utf8("い") + unwritable + "\nend\n" + unwritable}});
    EXPECT_EQ(faulty.output,
              "1.txt: read as UTF-8\n"
              "1.txt:1: U+4EEC cannot be written in Shift-JIS\n"
              "1.txt:3: U+4EEC cannot be written in Shift-JIS\n");
    EXPECT_EQ(faulty.status, 1);
}

TEST(ScriptChecker, WarnsWhereThePlayersConsentIsNeededWithoutFaulting) {
    // Builds a warning line, which differs from a fault by the word warning after the line number;
    // withoutWarnings() looks for the same mark.
    auto warning = [](int line, const std::string& message) {
        return "0.txt:" + std::to_string(line) + ": warning: " + message + "\n";
    };
    const std::string plugin =
        "a plug-in library is native code: it loads only when the player agrees";
    Checked checked = checkFiles({{"0.txt",
                                   "*define\n"
                                   "spi \"pic.spi|PIC\"\n"
                                   "soundpressplgin \"snd.dll|snd\"\n"
                                   "arc \"data.pak|pak.spi\"\n"
                                   "arc \"data.pak|pakreadr.dll\"\n"
                                   "game\n*start\n"
                                   "winexec \"tool.exe\",0\n"
                                   "shell \"https://example.org/\"\n"
                                   "end\n"}});
    // Warnings alone leave the status at 0.
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.output,
              warning(2, plugin) + warning(3, plugin) + warning(4, plugin) +
                  warning(8, "winexec starts a program only when the player agrees") +
                  warning(9, "shell opens an address or a file only when the player agrees"));
}

TEST(ScriptChecker, KnowsTheShapeOfEveryCommand) {
    for (const CommandEntry& entry : commandTable()) {
        // A pattern is a list of words separated by blanks, which reading from the stream splits
        // apart. Checking each word against isPatternWord() catches a table entry that uses a word
        // the checker does not know; an entry with an empty pattern passes without a check.
        std::istringstream words{std::string(entry.pattern)};
        for (std::string word; words >> word;) EXPECT_TRUE(isPatternWord(word)) << entry.name;
    }
}

int runCheck(const std::string& gameDir, std::string& output) {
    // The output goes to a folder of its own, so the file it is written to does not turn up in the
    // game being checked.
    GameDir scratch;
    std::string command =
        std::string(VELKAN_BINARY) + " --check " + gameDir + " > " + scratch.path() + "/out";
    int raw = std::system(command.c_str());
    output = scratch.read("out");
    // std::system returns a wait status, not the exit code, so it has to be unpacked first. A
    // program ended by a signal gives -1, which cannot be mistaken for the 0 or 1 of a finished
    // check.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ScriptChecker, CommandLineFindsNothingInTheDemoAndTheFixtureGames) {
    std::vector<std::string> games = {VELKAN_DEMO};
    for (const auto& entry : std::filesystem::directory_iterator(VELKAN_FIXTURES)) {
        // Folders without a 0.txt are passed over.
        if (std::filesystem::exists(entry.path() / "0.txt")) games.push_back(entry.path());
    }
    // The demo is in the list from the start, so more than one entry proves that at least one
    // fixture game was found. Otherwise a wrong fixture path could leave the test passing on the
    // demo alone.
    ASSERT_GT(games.size(), 1u);
    for (const std::string& game : games) {
        GameDir copy(game);
        std::string output;
        EXPECT_EQ(runCheck(copy.path(), output), 0) << game;
        // Stricter than accepting the game: even a warning or a note about UTF-8 would fail here.
        EXPECT_EQ(output, "") << game;
    }
}

// Takes one fault through the whole program, from the command line to the exit code, and checks
// that the text written to standard output is UTF-8.
TEST(ScriptChecker, CommandLineReportsInUtf8WithStatusOne) {
    GameDir dir;
    dir.write("0.txt", game("goto *here\n"));
    std::string output;
    EXPECT_EQ(runCheck(dir.path(), output), 1);
    EXPECT_EQ(output, "0.txt:4: " + utf8("ラベル*hereは存在しません") + "\n");
}

}  // namespace
}  // namespace velkan::test
