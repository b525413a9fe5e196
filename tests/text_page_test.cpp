// A page of story text played by the real binary from an input script, and
// its screenshot read back as any viewer would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "picture_fixtures.h"
#include "test_support.h"
#include "text/text_constants.h"

namespace velkan::test {
namespace {

// The fixture's window: 20 columns, cells 26 x 26, lines 28 apart.
constexpr int kColumns = 20;
constexpr int kPitchY = 28;

struct Ink {
    long white = 0;
    long red = 0;  // the #ff6060 text
};

// Counts the bright pixels of one character cell. Columns step by the font size alone, lines by
// kPitchY, so the rows between two lines belong to no cell. The cell must lie inside the image, as
// the pixel index is not checked.
Ink inkInCell(const RgbImage& image, int column, int line) {
    Ink ink;
    int left = kDefaultTextX + kDefaultFontSize * column;
    int top = kDefaultTextY + kPitchY * line;
    for (int y = top; y < top + kDefaultFontSize; ++y) {
        for (int x = left; x < left + kDefaultFontSize; ++x) {
            const uint8_t* p = &image.rgb[size_t(y * image.width + x) * 3];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink.white;
            // #ff6060 is 255, 96, 96, so it passes here and fails the white test. Dim edge pixels
            // count as neither.
            if (p[0] > 200 && p[1] < 120 && p[2] < 120) ++ink.red;
        }
    }
    return ink;
}

TEST(TextPage, ScreenshotAtThePageWaitShowsTheTypedPage) {
    GameDir game(std::string(VELKAN_FIXTURES) + "/text_page");
    GameDir out;
    std::string shot = out.path() + "/page.png";
    std::string command = std::string(VELKAN_BINARY) + " --headless " + game.path() + " --input " +
                          game.path() + "/input.txt --idle-ms 3000 --screenshot " + shot;
    int raw = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    RgbImage image = readPng(shot);
    ASSERT_EQ(image.width, 640);
    // A cell has 26 x 26 = 676 pixels, so more than 20 asks for some strokes there, not for a
    // certain glyph.
    EXPECT_GT(inkInCell(image, 0, 0).white, 20) << "吾";
    EXPECT_GT(inkInCell(image, 0, 1).red, 20) << "ど in the colour";
    EXPECT_EQ(inkInCell(image, 7, 1).red, 0) << "と after the colour change";
    EXPECT_GT(inkInCell(image, 7, 1).white, 20) << "と";
    EXPECT_EQ(inkInCell(image, kColumns - 1, 2).white, 0) << "「 left the last column";
    EXPECT_GT(inkInCell(image, 0, 3).white, 20) << "「 starts the next line";
    EXPECT_EQ(inkInCell(image, 0, 4).white, 0) << "br left a blank line";
    EXPECT_GT(inkInCell(image, 0, 5).white, 20) << "the text before the page wait";
}

}  // namespace
}  // namespace velkan::test
