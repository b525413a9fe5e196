// The text window as a player sees it: glyph pixels, where the lines break,
// what the history records, and the errors of broken text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/pixel_words.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "test_support.h"
#include "text/text_history.h"
#include "text/text_output.h"
#include "text/text_window.h"

namespace velkan::test {
namespace {

// A window of 4 columns and 3 lines at (8, 16), cells 26 x 26, no delay.
constexpr const char* kSmallWindow = "setwindow 8,16,4,3,26,26,0,2,0,1,1,#999999,0,0,639,479\n";

// 129 columns of 4 x 4 cells: wider than the look-ahead's reach.
const std::string kWideWindow = "setwindow 8,16,129,3,4,4,0,2,0,1,1,#999999,0,0,639,479\n";

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// historyPos counts the bytes in use; the buffer behind them is longer and must not be compared.
std::string history(const Engine& engine) {
    const TextHistory& h = engine.text.history;
    return std::string(h.bytes.data(), size_t(h.historyPos));
}

// Without autoclick nobody answers a wait for a click, and the run ends there with status 0; the
// test of odd runs relies on it.
GameRun runBody(const std::string& body, bool autoclick = false) {
    HeadlessOptions options;
    options.autoclick = autoclick;
    return runScript(std::string(kEmptyDefinitions) + body, options);
}

struct HistoryCase {
    const char* what;
    std::string body;
    std::string expected;  // after the page mark every history starts with
};

TEST(TextOutput, LinesBreakByTheLineBreakingRules) {
    // The small window holds four characters to a line. In the closing-mark case 。 would open the
    // second line, so え goes down with it. In the case of 130 blanks え lies beyond 128 steps from
    // the bracket, which therefore stays. In the 129-column case あー leaves 127 columns for 128
    // more marks, so all of those go down together.
    const HistoryCase cases[] = {
        {"a full line wraps", "あいうえお\n", "あいうえ\nお\n"},
        {"an opening bracket goes down with what it opens", "あいう「え」\n", "あいう\n「え」\n"},
        {"the look-ahead ends after 128 steps", "あいう「" + std::string(130, ' ') + "え\n",
         "あいう「\nえ\n"},
        {"a closing mark pulls the character before it", "あいうえ。\n", "あいう\nえ。\n"},
        {"the look-ahead takes 128 characters at most",
         kWideWindow + "あ" + repeated("ー", 129) + "\n", "あー\n" + repeated("ー", 128) + "\n"},
        {"half-width letters go two to a cell", "あabcd\n", "あabcd\n"},
        {"a lone last byte takes a cell of its own", "あabc\n", "あabc \n"},
        {"blanks take no cell", "あ い\tう\n", "あいう\n"},
        {"'/' continues the line in the next piece", "あ/\nい\n", "あい\n"},
        {"texton ends a line that was left open", "あ/\ntexton\n", "あ\n"},
        {"texton at a line start only shows the window", "あ\ntexton\n", "あ\n"},
        {"br ends the line", "あ/\nbr\nい\n", "あ\nい\n"},
        {"locate moves the write position", "locate 2,1\nあ\n", "あ\n"},
        {"textclear marks the page", "あ\ntextclear\nい\n", "あ\n\x01い\n"},
        {"inline codes draw nothing", "!s0あ!d0!w0!sdい\n", "あい\n"},
        {"'!' and 'w' before a non-digit: the rest is text", "!w%1\n", "%1\n"},
        {"colours and links draw nothing", "#ff0000あ<3い>う\n", "あいう\n"},
    };
    for (const auto& c : cases) {
        GameRun run = runBody(std::string(kSmallWindow) + c.body + "end\n");
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_EQ(history(*run.engine), "\x01" + c.expected) << c.what;
    }
}

// An odd run of half-width letters ends in a cell of its own, the letter in
// the left half: it looks as the same run with a blank to pair with, and the
// byte after it keeps its meaning (a wait still waits).
TEST(TextOutput, OddHalfWidthRunEndsInACellOfItsOwn) {
    // odd and paired must give the same picture, links and history; waits says whether the mark
    // after the letters must still stop the script.
    struct Case {
        const char* what;
        std::string odd;
        std::string paired;  // the same text as today's layout draws it
        bool waits;
    };
    const Case cases[] = {
        {"before a double-byte character", "abcあ", "abc あ", false},
        {"before '@'", "abc@あ", "abc @あ", true},
        {"before '\\'", "abc\\", "abc \\", true},
        {"before '/'", "abc/\nあ", "abc /\nあ", false},
        {"before '!'", "abc!w0あ", "abc !w0あ", false},
        {"before '#'", "abc#ff0000あ", "abc #ff0000あ", false},
        {"before '<'", "abc<1あ>", "abc <1あ>", false},
        {"before '>'", "<1abc>あ", "<1abc >あ", false},
        {"before '_'", "abc_あ", "abc _あ", false},
        {"at the end of the line", "abc", "abc ", false},
        {"a single letter", "aあ", "a あ", false},
    };
    // Takes width * 3 bytes from each row, so any padding between rows stays out of the
    // comparison.
    auto surface = [](const Engine& engine) {
        const Picture& window = engine.screen.windowSurface;
        std::vector<uint8_t> bytes;
        for (int y = 0; y < window.height; ++y) {
            bytes.insert(bytes.end(), window.row(y), window.row(y) + size_t(window.width) * 3);
        }
        return bytes;
    };
    auto links = [](const Engine& engine) {
        const TextState& text = engine.text;
        std::vector<int32_t> edges;
        for (int i = 0; i < text.textLinkCount; ++i) {
            edges.push_back(text.textLinks[size_t(i)].startX);
            edges.push_back(text.textLinks[size_t(i)].endX);
        }
        return edges;
    };
    // Eight columns leave room for each case on one line, as the longest fills four cells, so no
    // wrapping enters the comparison.
    const std::string window = "setwindow 8,16,8,3,26,26,0,2,0,1,1,#999999,0,0,639,479\n";
    for (const Case& c : cases) {
        // a letter at the start of a line would be read as a command
        GameRun odd = runBody(window + "あ" + c.odd + "\nmov %1,1\nend\n");
        GameRun paired = runBody(window + "あ" + c.paired + "\nmov %1,1\nend\n");
        ASSERT_EQ(odd.status, 0) << c.what << "\n" << odd.messages;
        // No click comes, so a wait ends the run before the mov and %1 stays 0; otherwise the mov
        // sets it to 1.
        EXPECT_EQ(odd.engine->vars.numeric[1], c.waits ? 0 : 1) << c.what;
        EXPECT_EQ(history(*odd.engine), history(*paired.engine)) << c.what;
        EXPECT_EQ(links(*odd.engine), links(*paired.engine)) << c.what;
        EXPECT_TRUE(surface(*odd.engine) == surface(*paired.engine)) << c.what;
    }
}

TEST(TextOutput, BrokenTextIsFatal) {
    const std::string start = std::string(kEmptyDefinitions) + kSmallWindow;
    // Lines count from 0, so locate 0,2 stands on the last of three, and four characters fill it.
    // Column 30 lies at 8 + 30 * 26 = 788, past the 640 pixels of the screen. Column 2147483647
    // times 26 does not fit 32 bits, and the position must be refused all the same, not wrap round
    // into the window.
    expectFatalErrors({
        {"the last column of the last line", start + "locate 0,2\nあいうえ\n", "エラー",
         "文字が枠をはみ出してしまいました。"},
        {"a line end after the last line", start + "あ\nい\nう\n", "エラー",
         "文字が枠をはみ出してしまいました。"},
        {"br after the last line", start + "br\nbr\nbr\n", "エラー",
         "文字が枠をはみ出してしまいました。"},
        {"'/' before more text", start + "あ/い\n", "エラー",
         "表示文中の、/の次は改行文字でなければなりません。"},
        {"text while textmode hides it", start + "textmode 0\nあ\n", "エラー！",
         "textmodeが非表示設定なのに文字を書こうとしました。"},
        {"a cell outside the window", start + "locate 30,0\nあ\n", "エラー！",
         "文字がウィンドウからはみ出ました"},
        {"a write position far beyond the window", start + "locate 2147483647,0\nあ\n", "エラー！",
         "文字がウィンドウからはみ出ました"},
        {"negative columns",
         std::string(kEmptyDefinitions) +
             "setwindow 8,16,-1,3,26,26,0,2,0,1,1,#999999,0,0,639,479\n",
         "エラー", "setwindowの縦横文字数指定が間違っています。"},
        {"bad colour digit", start + "#ff00zzあ\n", "構文エラー", ""},
        {"getcursorpos without '%'", start + "getcursorpos 1,2\n", "構文エラー",
         "getcurposの第１，２引数は数字変数です。"},
        {"getnextline without '%'", start + "getnextline %1,2\n", "構文エラー",
         "getnextlineの第１，２引数は数字変数です。"},
        {"ispage without '%'", start + "ispage $1\n", "構文エラー", "ispageの引数は数字変数です。"},
    });
}

TEST(TextOutput, CursorPositionCommandsGiveThePixelsOfTheWritePosition) {
    GameRun run =
        runBody(std::string(kSmallWindow) + "あい/\ngetcursorpos %1,%2\ngetnextline %3,%4\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& v = run.engine->vars.numeric;
    // The '/' holds the line open, so the position is still behind the second character: 8 + 52 =
    // 60.
    EXPECT_EQ(v[1], 8 + 26 * 2);
    EXPECT_EQ(v[2], 16);
    EXPECT_EQ(v[3], 8);
    // The next line starts 28 pixels down, the cell height of 26 and the line gap of 2 from
    // setwindow, which makes 44.
    EXPECT_EQ(v[4], 16 + 28);
}

// The routine stands in for the wait and its texec does the wait's work.
TEST(TextOutput, TextGosubRoutineDoesTheWaitsLineBreakOrPageClear) {
    const HistoryCase cases[] = {
        {"'@' at the line end: texec breaks the line", "あ@\nい\n", "あ\nい\n"},
        {"'@' inside the line: no break", "あ@い\n", "あい\n"},
        {"'\\': texec clears the page", "あ\\\nい\n", "あ\x01い\n"},
    };
    for (const auto& c : cases) {
        std::string script = std::string("*define\ntextgosub *tg\ngame\n*start\n") + kSmallWindow +
                             c.body + "ispage %1\nend\n*tg\nispage %2\ntexec\nreturn\n";
        GameRun run = runScript(script);
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_EQ(history(*run.engine), "\x01" + c.expected) << c.what;
        // Only the case with a backslash is a page wait, so %2 must be 1 there and 0 for both '@'
        // cases.
        bool page = c.body.find('\\') != std::string::npos;
        EXPECT_EQ(run.engine->vars.numeric[2], page ? 1 : 0) << c.what;
    }
}

TEST(TextOutput, CellsOfNoSizeDrawNothing) {
    GameRun run = runBody("setwindow 8,16,4,3,0,-5,0,2,0,1,1,#999999,0,0,639,479\nあい\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(history(*run.engine), "\x01あい\n");
}

// The text written before setwindow is gone, and the history starts over with a single page mark
// before the new text.
TEST(TextOutput, SetwindowEmptiesTheHistory) {
    GameRun run = runBody(std::string("あいう\n") + kSmallWindow + "え\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(history(*run.engine), "\x01え\n");
}

// Cells fill the buffer to just below the threshold, and the mark is what reaches it. The history
// then holds that mark alone, and the blank at byte 1 shows that the old letters were wiped, not
// left lying behind it.
TEST(TextHistory, RestartsAtThePageMarkThatFindsItPastTheThreshold) {
    TextHistory h;
    resetTextHistory(h);
    while (h.historyPos < kHistoryRestartAt - 1) appendHistoryCell(h, 'a', 'b');
    historyPageMark(h);  // reaches the threshold
    EXPECT_EQ(h.historyPos, 1);
    EXPECT_EQ(h.bytes[0], kHistoryPageMark);
    EXPECT_EQ(h.bytes[1], ' ');
    EXPECT_TRUE(h.historyAtPageMark);
}

// Each call offers two bytes, so kHistorySize calls bring twice what fits. The position must stop
// at kHistorySize and the byte after it stay 0, so the buffer has room for one more than its size.
// A page mark then starts it afresh.
TEST(TextHistory, AnOverlongPageStopsAtTheBuffersEnd) {
    TextHistory h;
    resetTextHistory(h);
    for (int i = 0; i < kHistorySize; ++i) appendHistoryCell(h, 'a', 'b');
    EXPECT_EQ(h.historyPos, kHistorySize);
    EXPECT_EQ(h.bytes[kHistorySize], 0);
    historyPageMark(h);
    EXPECT_EQ(h.historyPos, 1);
}

// The 3 x 3 filter of the triple-size glyph, as the window must apply it.
std::vector<uint8_t> expectedCoverage(Engine& engine, const char* cell) {
    const TextWindow& window = engine.text.window;
    Picture glyph;
    createImage(glyph, 3 * window.fontWidth, 3 * window.fontHeight);
    // A cell holds one double-byte character or two half-width letters, so the font width is half
    // the cell's: 39 for a cell of 26, at a height of 78. Multiplying by 3 before halving matters
    // for odd widths: 17 gives 25, not 24.
    FontRequest font{engine.text.fontFace, 3 * window.fontHeight, 3 * window.fontWidth / 2,
                     window.bold};
    engine.host.glyphRasteriser().drawCell(glyph, font, cell[0], cell[1]);
    // The weights add up to 16, so full ink stays full: 255 * 16 / 16 = 255.
    const int weights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    std::vector<uint8_t> coverage;
    for (int i = 0; i < window.fontHeight; ++i) {
        for (int j = 0; j < window.fontWidth; ++j) {
            int sum = 0;
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    sum += weights[dy][dx] * glyph.row(3 * i + dy)[3 * (3 * j + dx)];
                }
            }
            coverage.push_back(uint8_t(sum / 16));
        }
    }
    return coverage;
}

// One colour channel after a glyph row is laid over a grey background from
// left to right, each pixel also darkening its right neighbour.
std::vector<int> blendRow(const std::vector<uint8_t>& coverage, int row, int width, int ink,
                          int grey) {
    std::vector<int> v(size_t(width) + 1, grey);
    for (int j = 0; j < width; ++j) {
        int a = coverage[size_t(row * width + j)];
        // Must run from left to right, since each pixel blends over what its left neighbour has
        // darkened. Ink 255 over grey 100 at coverage 128 gives 128 + 49 = 177, and the pixel to
        // the right drops to 49. Each product is rounded down by itself, so joining them in one
        // division could differ by one.
        v[j] = std::min(255, ink * a / 255 + v[j] * (255 - a) / 255);
        v[j + 1] = v[j + 1] * (255 - a) / 255;
    }
    return v;
}

// Calls outputText without a script, so the surfaces must exist and the window be reset first;
// skipMode takes out the typing. Then four rows of the glyph are compared with the model on the
// screen, in the window surface and in the coverage layer.
TEST(GlyphCell, FilteredCoverageBlendsTheColourOverTheScreenWithItsShadow) {
    TestEngine t;
    Engine& e = *t.engine;
    createScreenSurfaces(e);
    resetTextWindow(e);
    e.input.skipMode = true;
    e.text.textShown = e.text.windowLayerOn = true;  // no window effect over the grey
    constexpr int kGrey = 100;
    std::fill(e.screen.frontBuffer.bits.begin(), e.screen.frontBuffer.bits.end(), kGrey);
    outputText(e, "#ff8040漢");
    std::vector<uint8_t> coverage = expectedCoverage(e, "漢");
    // Guards against a blank glyph, such as a missing font could give, with which the comparisons
    // below would pass and prove nothing.
    ASSERT_GT(*std::max_element(coverage.begin(), coverage.end()), 200);
    // Pixels store blue first, so the channels of #ff8040 stand here in reverse order.
    const int ink[3] = {0x40, 0x80, 0xff};  // blue, green, red
    int x = kDefaultTextX;
    int y = kDefaultTextY;
    for (int i : {3, 9, 13, 20}) {
        for (int c = 0; c < 3; ++c) {
            std::vector<int> expected = blendRow(coverage, i, kDefaultFontSize, ink[c], kGrey);
            // Runs one column past the cell, where the screen must show the shadow and the window
            // surface must still be 0.
            for (int j = 0; j <= kDefaultFontSize; ++j) {
                EXPECT_EQ(e.screen.frontBuffer.row(y + i)[3 * (x + j) + c], expected[j])
                    << "row " << i << " column " << j << " channel " << c;
                EXPECT_EQ(e.screen.windowSurface.row(y + i)[3 * (x + j) + c],
                          j < kDefaultFontSize ? expected[j] : 0)
                    << "only the cell is shown: row " << i << " column " << j;
            }
        }
        for (int j = 0; j < kDefaultFontSize; ++j) {
            EXPECT_EQ(e.text.textCoverage[size_t(y + i) * 640 + x + j],
                      coverage[size_t(i * kDefaultFontSize + j)]);
        }
    }
}

// The vector weighing of the text window's rows against the table, for
// every pair of bytes.
TEST(GlyphCell, VectorWeighingIsTheBlendTable) {
    for (int a = 0; a < 256; ++a) {
        uint8_t values[kPixelWordsBytes];
        uint8_t weights[kPixelWordsBytes];
        // Whole vectors must cover the 256 weights exactly; a vector size that does not divide 256
        // would read past the table's row.
        for (int start = 0; start < 256; start += kPixelWordsBytes) {
            for (int k = 0; k < kPixelWordsBytes; ++k) {
                values[k] = uint8_t(a);
                weights[k] = uint8_t(start + k);
            }
            PixelWords v, w;
            std::memcpy(&v, values, sizeof v);
            std::memcpy(&w, weights, sizeof w);
            weighBytes(v, w);
            std::memcpy(values, &v, sizeof v);
            for (int k = 0; k < kPixelWordsBytes; ++k) {
                ASSERT_EQ(values[k], blendTable[a][start + k]) << a << " by " << start + k;
            }
        }
    }
}

// Cells drawn one after another by the formula, on a screen of varied greys:
// each overwrites its cell in the layers, and over the screen its shadow
// darkens the pixel to its right, which the next cell may blend over again.
// The window shows the cells as drawn, and not the shadows between them.
struct GlyphRunCase {
    const char* what;
    int textX, textY, fontWidth, fontHeight, pitchX;
    bool shadow;
    bool skip;
};

// front is what the screen shows, layer the ink weighed by coverage without any background; both
// have three bytes a pixel, coverage has one.
struct ScreenModel {
    std::vector<uint8_t> front, layer, coverage;  // top-down rows
};

// Neighbouring values differ by 7 across, 13 down and 71 between channels, modulo 256, so a result
// that is one pixel off or has its channels swapped does not go unnoticed.
uint8_t greyAt(int x, int y, int c) {
    return uint8_t((x * 7 + y * 13 + c * 71) % 256);
}

// Cells must lie inside the 640 x 480 screen, as just the shadow is clipped here, and be drawn in
// the order of the text: a later cell blends over an earlier one's shadow, and where cells overlap
// the last one owns the layers.
void drawModelCell(Engine& e, ScreenModel& model, const char* cell, int x, int y,
                   const int ink[3]) {
    const TextWindow& window = e.text.window;
    std::vector<uint8_t> coverage = expectedCoverage(e, cell);
    for (int i = 0; i < window.fontHeight; ++i) {
        for (int j = 0; j < window.fontWidth; ++j) {
            const int a = coverage[size_t(i * window.fontWidth + j)];
            const size_t pixel = size_t(y + i) * 640 + size_t(x + j);
            model.coverage[pixel] = uint8_t(a);
            for (int c = 0; c < 3; ++c) {
                uint8_t& v = model.front[pixel * 3 + c];
                model.layer[pixel * 3 + c] = blendTable[ink[c]][a];
                v = uint8_t(std::min(255, blendTable[ink[c]][a] + blendTable[v][255 - a]));
                // At column 639 the next pixel in memory begins the following row, so the shadow
                // is dropped there.
                if (window.shadow && x + j + 1 < 640) {
                    uint8_t& right = model.front[(pixel + 1) * 3 + c];
                    right = blendTable[right][255 - a];
                }
            }
        }
    }
}

TEST(GlyphCell, RunsOfCellsFollowTheFormulaExactly) {
    // The edge case starts at 640 - 1 - 60 - 19 = 560: its fourth cell covers 620 to 638 and the
    // shadow falls on 639, the last column. The overlapping cells are 17 wide at a pitch of 15, so
    // neighbours share two columns. The spaced cells leave 29 - 26 = 3 columns between them, of
    // which the first takes the shadow.
    const GlyphRunCase cases[] = {
        {"default cells", 8, 16, 26, 26, 26, true, true},
        {"default cells typed", 8, 16, 26, 26, 26, true, false},
        {"no shadow", 8, 16, 26, 26, 26, false, true},
        {"overlapping odd cells", 3, 5, 17, 11, 15, true, true},
        {"spaced cells", 8, 16, 26, 26, 29, true, true},
        {"spaced cells typed", 8, 16, 26, 26, 29, true, false},
        {"against the right edge and the top", 640 - 1 - 3 * 20 - 19, 0, 19, 23, 20, true, true},
        {"wide cells", 0, 40, 47, 45, 47, true, true},
        {"cells of two whole vectors of coverage", 8, 16, 32, 30, 32, true, true},
        {"cells narrower than a vector of coverage", 8, 16, 12, 14, 13, true, true},
    };
    const char* cells[] = {"漢", "字", "あ", "Ab"};
    const int inks[][3] = {{0x40, 0x80, 0xff}, {0x00, 0x10, 0xa0}};
    for (const GlyphRunCase& k : cases) {
        TestEngine t;
        Engine& e = *t.engine;
        createScreenSurfaces(e);
        resetTextWindow(e);
        e.input.skipMode = k.skip;
        e.text.textShown = e.text.windowLayerOn = true;
        TextWindow& window = e.text.window;
        // Set after resetTextWindow, which would put the defaults back, and before the model
        // draws, which reads them.
        window.textX = k.textX;
        window.textY = k.textY;
        window.fontWidth = k.fontWidth;
        window.fontHeight = k.fontHeight;
        window.pitchX = k.pitchX;
        window.shadow = k.shadow;
        ScreenModel model{std::vector<uint8_t>(640 * 480 * 3), std::vector<uint8_t>(640 * 480 * 3),
                          std::vector<uint8_t>(640 * 480)};
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                for (int c = 0; c < 3; ++c) {
                    e.screen.frontBuffer.row(y)[3 * x + c] = greyAt(x, y, c);
                    model.front[size_t(y * 640 + x) * 3 + c] = greyAt(x, y, c);
                }
            }
        }
        std::string piece;
        for (int n = 0; n < 4; ++n) {
            const int* ink = inks[n / 2];  // two cells in each colour
            char colour[8];
            // The ink is stored blue first but written red first. Eight bytes hold '#', six digits
            // and the terminating zero.
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", ink[2], ink[1], ink[0]);
            if (n % 2 == 0) piece += colour;
            piece += cells[n];
            drawModelCell(e, model, cells[n], k.textX + n * k.pitchX, k.textY, ink);
        }
        outputText(e, piece + "/");
        for (int y = 0; y < 480; ++y) {
            ASSERT_TRUE(std::equal(model.front.begin() + y * 640 * 3,
                                   model.front.begin() + (y + 1) * 640 * 3,
                                   e.screen.frontBuffer.row(y)))
                << k.what << ": screen row " << y;
            ASSERT_TRUE(std::equal(model.layer.begin() + y * 640 * 3,
                                   model.layer.begin() + (y + 1) * 640 * 3,
                                   e.text.textColourLayer.row(y)))
                << k.what << ": colour layer row " << y;
        }
        EXPECT_EQ(e.text.textCoverage, model.coverage) << k.what;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // With a pitch of 29 and a width of 26, remainders 26 to 28 are the gaps, which
                // must be 0 in the window even where the screen has a shadow. With a pitch no
                // larger than the width the remainder is always smaller than the width, and the
                // whole run counts as cells.
                const bool inCell = y >= k.textY && y < k.textY + k.fontHeight && x >= k.textX &&
                                    x < k.textX + 3 * k.pitchX + k.fontWidth &&
                                    (x - k.textX) % k.pitchX < k.fontWidth;
                for (int c = 0; c < 3; ++c) {
                    const int shown = inCell ? model.front[size_t(y * 640 + x) * 3 + c] : 0;
                    ASSERT_EQ(e.screen.windowSurface.row(y)[3 * x + c], shown)
                        << k.what << ": window at x " << x << " y " << y;
                }
            }
        }
    }
}

// After a page wait the window rectangle is the scene weighed channel by
// channel by the window colour, and the scene outside it is untouched.
TEST(TextWindow, PageClearWeighsTheSceneByTheWindowColour) {
    std::vector<std::vector<Bgr>> rows(480, std::vector<Bgr>(640));
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            rows[y][x] = {greyAt(x, y, 0), greyAt(x, y, 1), greyAt(x, y, 2)};
    }
    GameDir dir;
    dir.write("scene.bmp", asString(bmpFileOf(pictureOf(rows))));
    dir.write("0.txt", std::string(kEmptyDefinitions) + "bg \"scene.bmp\",1\n" +
                           "setwindow 24,40,4,3,26,26,0,2,0,1,1,#c08040,20,30,500,400\n" +
                           "あ\\\nend\n");
    HeadlessOptions options;
    // Answers the page wait, without which the page would not be cleared and the glyph would still
    // stand in the window.
    options.autoclick = true;
    GameRun run = runGame(dir, options);
    ASSERT_EQ(run.status, 0) << run.messages;
    const int weight[3] = {0x40, 0x80, 0xc0};  // blue, green, red
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Both corners belong to the rectangle, so column 500 and row 400 are still weighed,
            // and column 501 and row 401 are not.
            const bool inside = x >= 20 && x <= 500 && y >= 30 && y <= 400;
            for (int c = 0; c < 3; ++c) {
                const int expected = inside ? blendTable[weight[c]][rows[y][x][c]] : rows[y][x][c];
                ASSERT_EQ(run.engine->screen.windowSurface.row(y)[3 * x + c], expected)
                    << "x " << x << " y " << y << " channel " << c;
            }
        }
    }
}

// Hidden and shown again, the window is drawn from the text layers alone.
TEST(GlyphCell, CompositionDrawsTheSameTextFromTheLayers) {
    GameRun run = runBody("#ff8040漢/\ntextoff\ntexton\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    Engine& e = *run.engine;
    std::vector<uint8_t> coverage = expectedCoverage(e, "漢");
    const int ink[3] = {0x40, 0x80, 0xff};
    for (int i = 0; i < kDefaultFontSize; ++i) {
        for (int j = 0; j < kDefaultFontSize; ++j) {
            int a = coverage[size_t(i * kDefaultFontSize + j)];
            for (int c = 0; c < 3; ++c) {
                // With nothing behind the text there is no background term and nothing for a
                // shadow to darken, so the result is the ink weighed by coverage alone.
                EXPECT_EQ(
                    e.screen.windowSurface.row(kDefaultTextY + i)[3 * (kDefaultTextX + j) + c],
                    blendTable[ink[c]][a]);
            }
        }
    }
}

TEST(TextOutput, LinksRecordWhereTheirTextStandsAndStopAtTheTablesEnd) {
    GameRun run = runBody("あ<12いう>\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const TextState& text = run.engine->text;
    ASSERT_EQ(text.textLinkCount, 1);
    EXPECT_EQ(text.textLinks[0].number, 12);
    // あ takes the first cell, so the link covers the second and third; endX is the first pixel
    // behind it, three cells from the left.
    EXPECT_EQ(text.textLinks[0].startX, kDefaultTextX + kDefaultFontSize);
    EXPECT_EQ(text.textLinks[0].startY, kDefaultTextY);
    EXPECT_EQ(text.textLinks[0].endX, kDefaultTextX + 3 * kDefaultFontSize);

    // More links than the table holds: the extra ones are drawn, not kept.
    TestEngine t;
    Engine& e = *t.engine;
    createScreenSurfaces(e);
    resetTextWindow(e);
    e.input.skipMode = true;
    for (int i = 0; i < kMaxTextLinks + 2; ++i) {
        // Back to the first cell each time, or the links would fill the window and end in the
        // error for text outside its frame.
        e.text.column = e.text.row = 0;
        outputText(e, "<7い>/");
    }
    EXPECT_EQ(e.text.textLinkCount, kMaxTextLinks);
}

TEST(TextCommands, SetWhatTheySay) {
    // The first four settings stand in the definition block before game, the others after *start,
    // where the running script changes them.
    GameRun run = runScript(
        "*define\ndefaultfont \"IPAGothic\"\ndefaultspeed 50,20,5\nlinkcolor 1,2,3\n"
        "clickstr \"。、\",2\ngame\n*start\ntextspeed 7\nerasetextwindow 0\n"
        "setwindow2 #808080\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    const TextState& text = run.engine->text;
    EXPECT_EQ(text.fontFace, "IPAGothic");
    EXPECT_THAT(text.speedTable, ::testing::ElementsAre(50, 20, 5));
    EXPECT_EQ(text.linkColour, 0x010203);
    EXPECT_EQ(text.clickStrChars, "。、");
    EXPECT_EQ(text.clickStrLines, 2);
    EXPECT_EQ(text.window.textSpeed, 7);
    EXPECT_FALSE(text.eraseWindowOnEffect);
    EXPECT_EQ(text.window.windowColour, 0x808080);
}

// With a picture the window is the picture's size at the given corner.
TEST(TextCommands, SetwindowWithAPictureTakesItsSize) {
    GameDir dir;
    Picture frame;
    createImage(frame, 300, 120);
    dir.write("frame.bmp", asString(bmpFileOf(frame)));
    dir.write("0.txt",
              "*define\ngame\n*start\n"
              "setwindow 20,330,10,3,26,26,0,2,0,1,1,\":c;frame.bmp\",10,320\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const TextWindow& window = run.engine->text.window;
    EXPECT_EQ(window.windowColour, kWindowPictureColour);
    EXPECT_EQ(window.x1, 10);
    EXPECT_EQ(window.y1, 320);
    // The corners are inclusive: 10 + 300 - 1 = 309 and 320 + 120 - 1 = 439.
    EXPECT_EQ(window.x2, 309);
    EXPECT_EQ(window.y2, 439);
}

}  // namespace
}  // namespace velkan::test
