// The click-wait cursor as the window shows it while a wait lasts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "archive_builder.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "test_support.h"
#include "text/text_output.h"
#include "text/text_window.h"
#include "waits/click_wait.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;

// Records which cursor cell each presented frame shows at one pixel.
class RecordingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void present(const Picture& surface, const Rect& area) override {
        if (area.left <= probeX && probeX < area.right && area.top <= probeY &&
            probeY < area.bottom) {
            shown.push_back(pixelAt(surface, probeX, probeY));
        }
    }
    int probeX = 0;
    int probeY = 0;
    std::vector<Bgr> shown;
};

constexpr Bgr kCellColours[3] = {{0, 0, 200}, {0, 200, 0}, {200, 0, 0}};
constexpr int kCell = 4;

// Three cells of 4 x 4 in their colours; the black top-left pixel is the key.
std::string threeCellCursor() {
    std::vector<std::vector<Bgr>> rows(kCell, std::vector<Bgr>(3 * kCell));
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < 3 * kCell; ++x) rows[y][x] = kCellColours[x / kCell];
    }
    rows[0][0] = Bgr{0, 0, 0};
    return asString(bmpFileOf(pictureOf(rows)));
}

int cellShown(const Bgr& pixel) {
    for (int n = 0; n < 3; ++n) {
        if (pixel == kCellColours[n]) return n;
    }
    return -1;  // the background under the cursor
}

TEST(ClickCursor, BackAndForthCellsEvery160MsThenTheAreaIsRestored) {
    GameDir dir;
    dir.write("cursor0.bmp", threeCellCursor());
    HeadlessOptions options;
    std::istringstream input("wait 1000\nclick\n");
    options.input = parseInputScript(input);
    RecordingHost host(std::move(options));
    Engine engine(host, dir.path());
    createScreenSurfaces(engine);
    resetTextWindow(engine);
    loadClickWaitCursors(engine);
    engine.text.window.textSpeed = 0;
    // After one cell the next character, and the cursor, go to (34, 16).
    host.probeX = kDefaultTextX + kDefaultFontSize + 1;
    host.probeY = kDefaultTextY + 1;
    outputText(engine, "あ@");
    std::vector<int> cells;
    for (const Bgr& pixel : host.shown) cells.push_back(cellShown(pixel));
    // The window first; the cursor from its first cell change on, every
    // 160 ms until the click at 1000 ms brings the saved background back.
    EXPECT_THAT(cells, ElementsAre(-1, 1, 2, 1, 0, 1, 2, -1));
}

// The built-in cursors are found in the archives too; one that is found
// nowhere is a blank picture, not an error.
TEST(ClickCursor, DefaultCursorsComeFromTheArchivesOrStayBlank) {
    GameDir dir;
    dir.write("arc.vka", vkaArchive({lzssMember("cursor0.bmp", threeCellCursor())}));
    dir.write("0.txt", "*define\nvka\ngame\n*start\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto& cursors = run.engine->waits.cursorPictures;
    EXPECT_EQ(cursors[0].width, 3 * kCell);
    EXPECT_EQ(cursors[0].cellCount, 3);
    EXPECT_TRUE(cursors[1].hasImage());
    EXPECT_EQ(pixelAt(cursors[1], 1, 1), Bgr{});
}

}  // namespace
}  // namespace velkan::test
