// Proportional text, as a translation asks for it in its config.txt: where
// half-width letters and blanks go, where lines break, what the cursor
// commands give and what the lookback shows again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "graphics/glyphs/glyph_cell.h"
#include "menu_games.h"

namespace velkan::test {
namespace {

constexpr const char* kProportional = "proportional\n";

// A window of 4 columns (104 pixels) and 5 lines at (8, 16), cells 26 x 26,
// no delay.
constexpr const char* kSmallWindow = "setwindow 8,16,4,5,26,26,0,2,0,1,1,#999999,0,0,639,479\n";

// Every wait is answered with a click.
GameRun runWithConfig(const std::string& config, const std::string& script) {
    GameDir dir;
    dir.write("0.txt", script);
    if (!config.empty()) dir.write("config.txt", config);
    HeadlessOptions options;
    options.autoclick = true;
    return runGame(dir, std::move(options));
}

GameRun runBody(const std::string& config, const std::string& body) {
    return runWithConfig(config, std::string(kEmptyDefinitions) + body + "end\n");
}

// The pixels the half-width characters take side by side in the window's font.
int widthOf(Engine& engine, const std::string& text) {
    int pixels = 0;
    for (char c : text) pixels += halfWidthAdvance(engine, c);
    return pixels;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

std::string history(const Engine& engine) {
    const TextHistory& h = engine.text.history;
    return std::string(h.bytes.data(), size_t(h.historyPos));
}

// The write position's x after the text, which the line keeps open.
int32_t cursorXAfter(const std::string& config, const std::string& text) {
    GameRun run = runBody(config, text + "/\ngetcursorpos %1,%2\n");
    EXPECT_EQ(run.status, 0) << text << "\n" << run.messages;
    return run.engine->vars.numeric[1];
}

TEST(ProportionalText, OnlyALineOfConfigTxtThatSaysSoTurnsItOn) {
    const std::pair<const char*, bool> cases[] = {
        {"proportional\n", true},
        {"proportional\r\n", true},
        {"cdfadeoff\nproportional\n", true},
        {"proportional text for the translation\n", true},  // as cdfadeoff, the word begins it
        {"cdfadeoff\n", false},
        {" proportional\n", false},
        {"", false},  // no file at all
    };
    for (const auto& [config, on] : cases) {
        GameRun run = runBody(config, "");
        ASSERT_EQ(run.status, 0) << config << run.messages;
        EXPECT_EQ(run.engine->text.proportional, on) << config;
    }
}

TEST(ProportionalText, HalfWidthCharactersAdvanceByTheirOwnWidthsAndBlanksAreKept) {
    constexpr int32_t kTextX = 8, kCell = 26;
    // The fixed layout pairs the letters and drops the blank.
    EXPECT_EQ(cursorXAfter("", "\"iiii"), kTextX + 3 * kCell);
    EXPECT_EQ(cursorXAfter("", "\"i i"), kTextX + 2 * kCell);

    auto x = [](const std::string& text) { return cursorXAfter(kProportional, text); };
    EXPECT_LT(x("\"iiii"), kTextX + 3 * kCell) << "narrow letters stand closer";
    EXPECT_LT(x("\"iiii"), x("\"WWWW")) << "each letter takes its own width";
    EXPECT_EQ(x("\"iiii") - x("\"ii"), x("\"ii") - x("\"")) << "the same letter, the same width";
    EXPECT_GT(x("\"i i"), x("\"ii")) << "a blank keeps its width";
    EXPECT_EQ(x("\"i\ti"), x("\"i i")) << "a tab is a blank";
    EXPECT_EQ(x("\"i  i") - x("\"i i"), x("\"i i") - x("\"ii")) << "every blank counts";
    EXPECT_EQ(x("あい"), kTextX + 2 * kCell) << "double-byte characters keep their cells";
    EXPECT_EQ(x("\"iiあ") - x("\"ii"), kCell);
    EXPECT_EQ(x("\"iiあi") - x("\"iiあ"), x("\"i") - x("\""));
}

// A letter's place is where a link around it starts.
TEST(ProportionalText, ABlankBetweenTwoLettersMovesTheNextOneRight) {
    auto linkStart = [](const std::string& text) {
        GameRun run = runBody(kProportional, text + "\n");
        EXPECT_EQ(run.status, 0) << text << run.messages;
        return run.engine->text.textLinks[0].startX;
    };
    const int32_t together = linkStart("\"a<1b>\"");
    const int32_t apart = linkStart("\"a <1b>\"");
    EXPECT_GT(apart, together);
    EXPECT_EQ(apart - together,
              cursorXAfter(kProportional, "\"a a") - cursorXAfter(kProportional, "\"aa"));
}

struct HistoryCase {
    const char* what;
    std::string body;
    std::string expected;  // after the page mark every history starts with
};

// 'a' is 14 pixels wide, '"' 9 and a blank 7 in the window's default font.
TEST(ProportionalText, LinesBreakAtTheLastBlankThatFits) {
    const HistoryCase cases[] = {
        {"letters and blanks a byte each", "\"ab cd\"\n", "\"ab cd\"\n"},
        {"a word that does not fit goes down whole", "\"aaaa aaaa aaaa\"\n",
         "\"aaaa \naaaa \naaaa\"\n"},
        {"a word longer than a line goes down, then breaks where it must", "　aaaaaaaaaaaa\n",
         "　\naaaaaaa\naaaaa\n"},
        {"a blank that does not fit breaks the line; none begins one", "\"aaaa        aaaa\"\n",
         "\"aaaa     \naaaa\"\n"},
        {"a double-byte character that does not fit goes down", "\"aaaaaaあ\n", "\"aaaaaa\nあ\n"},
        {"between letters a double-byte character keeps its cell", "あabい\n", "あabい\n"},
        {"an opening bracket goes down with what it opens", "あいう「え」\n", "あいう\n「え」\n"},
        {"a closing mark pulls the character before it", "あいうえ。\n", "あいう\nえ。\n"},
        {"a full line of cells wraps", "あいうえお\n", "あいうえ\nお\n"},
        {"'/' goes on in the next piece", "\"aa/\n\"bb\"\n", "\"aa\"bb\"\n"},
        {"a page starts without the blank after its wait", "\"aa\\ bb\"\n",
         "\"aa\x01"
         "bb\"\n"},
    };
    for (const auto& c : cases) {
        GameRun run = runBody(kProportional, kSmallWindow + c.body);
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_EQ(history(*run.engine), "\x01" + c.expected) << c.what;
    }
}

// Measured with the engine's own widths: every line of a long paragraph fits,
// keeps its words whole, and the next line's first word would not have fitted.
TEST(ProportionalText, EveryLineOfAParagraphTakesAllTheWordsThatFit) {
    const std::string paragraph =
        "\"The lighthouse keeper counted the ships every evening, although none of them ever "
        "stopped at the island. Tonight there were seven, their lamps strung out along the "
        "horizon like beads, and the wind carried the smell of tar and oranges.\"";
    GameRun run = runBody(kProportional, paragraph + "\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    Engine& engine = *run.engine;
    auto width = [&engine](const std::string& text) { return widthOf(engine, text); };
    const TextWindow& window = engine.text.window;
    const int room = window.pitchX * window.columns;
    std::vector<std::string> lines;
    std::istringstream recorded(history(engine).substr(1));
    for (std::string line; std::getline(recorded, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(width(line), room) << line;
        EXPECT_NE(line.front(), ' ') << line;
        if (i + 1 < lines.size()) {
            // The blank that did not fit is not kept.
            const std::string ended = line.back() == ' ' ? line : line + ' ';
            const std::string& next = lines[i + 1];
            EXPECT_GT(width(ended) + width(next.substr(0, next.find(' '))), room) << line;
        }
        joined += line + ' ';
    }
    EXPECT_EQ(words(joined), words(paragraph));
}

TEST(ProportionalText, CursorCommandsFollowTheRealPositions) {
    // Three lines in cells, two proportional ones.
    const std::string body = std::string(kSmallWindow) +
                             "\"iiii iiii iiii iiii\"/\ngetcursorpos %1,%2\ngetnextline %3,%4\n";
    GameRun fixed = runBody("", body);
    GameRun proportional = runBody(kProportional, body);
    ASSERT_EQ(fixed.status, 0) << fixed.messages;
    ASSERT_EQ(proportional.status, 0) << proportional.messages;
    const auto& f = fixed.engine->vars.numeric;
    const auto& p = proportional.engine->vars.numeric;
    EXPECT_EQ(f[2], 16 + 28 * 2);
    EXPECT_EQ(history(*proportional.engine), "\x01\"iiii iiii \niiii iiii\"");
    EXPECT_EQ(p[1], 8 + widthOf(*proportional.engine, "iiii iiii\""));
    EXPECT_EQ(p[2], 16 + 28);
    EXPECT_EQ(p[3], 8);
    EXPECT_EQ(p[4], 16 + 28 * 2);
}

// A text subroutine sees the wait it stands for at the real position.
TEST(ProportionalText, TextGosubSeesTheWaitWhereTheTextStands) {
    const std::string script = std::string("*define\ntextgosub *tg\ngame\n*start\n") +
                               kSmallWindow + "\"aaaa aaaa\"\\\nend\n*tg\nispage %1\n" +
                               "getcursorpos %2,%3\ntexec\nreturn\n";
    GameRun run = runWithConfig(kProportional, script);
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& v = run.engine->vars.numeric;
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 8 + widthOf(*run.engine, "aaaa\""));
    EXPECT_EQ(v[3], 16 + 28);
}

TEST(ProportionalText, BrokenTextIsFatalAsInCells) {
    auto fatal = [](const std::string& body, const char* message) {
        GameRun run = runBody(kProportional, body);
        EXPECT_EQ(run.status, 1) << body;
        EXPECT_THAT(run.messages, ::testing::HasSubstr(utf8(message))) << body;
    };
    fatal("textmode 0\n\"abc\n", "textmodeが非表示設定なのに文字を書こうとしました。");
    fatal(std::string(kSmallWindow) + "\"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa\"\n",
          "文字が枠をはみ出してしまいました。");
    fatal("setwindow 8,16,20,3,26,26,0,2,0,1,1,#999999,0,0,100,479\n\"aaaaaaa\n",
          "文字がウィンドウからはみ出ました");
}

// The lookback lays a page out as it was typed: the same letters in the same
// places, so a page typed in the lookback's colour looks the same in it.
TEST(ProportionalText, TheLookbackShowsThePageWhereItWasTyped) {
    const std::string page = "#ffff40\"Hello, world,\" she said. \"iiii WWWW, mm.\" 「Yes」\\\n";
    const std::string body = "textspeed 0\n" + page + "\"next\"@\nend\n";
    const std::map<std::string, std::string> files{{"config.txt", kProportional}};
    GameRun typed = playInteraction("", body, "wait 200\n", files);
    GameRun viewed = playInteraction("rlookback\n", body,
                                     "wait 200\nclick\nwait 200\nrclick\nwait 200\n", files);
    ASSERT_EQ(typed.status, 0) << typed.messages;
    ASSERT_EQ(viewed.status, 0) << viewed.messages;
    const Picture& front = typed.engine->screen.frontBuffer;
    const Picture& lookback = viewed.engine->screen.frontBuffer;
    int inked = 0;
    for (int y = 16; y < 16 + 28 * 3; ++y) {
        for (int x = 0; x < front.width; ++x) {
            ASSERT_EQ(pixelAt(front, x, y), pixelAt(lookback, x, y)) << x << ", " << y;
            if (pixelAt(front, x, y) != pixelAt(front, 0, y)) ++inked;
        }
    }
    EXPECT_GT(inked, 1000);
}

}  // namespace
}  // namespace velkan::test
