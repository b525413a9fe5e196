// The lookback: earlier pages in the text window, paged with clicks in its
// upper and lower thirds, the keys and the wheel, closed with a right click.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu_games.h"

namespace velkan::test {
namespace {

using ::testing::HasSubstr;

// The colour of the viewer's text when the game sets no lookbackcolor. The page being read is
// white, so counting cells in this colour tells whether the viewer is open.
constexpr int32_t kLookbackYellow = 0xFFFF40;
constexpr int32_t kWindowGrey = 0x999999;  // the window's shade over white
// The four marks differ in colour, so a single pixel tells which of them is shown.
constexpr int32_t kUpOnColour = 0xFF0000;
constexpr int32_t kUpOffColour = 0x00FF00;
constexpr int32_t kDownOnColour = 0x0000FF;
constexpr int32_t kDownOffColour = 0xFF00FF;

// A mark of one colour with a black top-left pixel, the transparent one.
std::string markBmp(int32_t colour) {
    // The black pixel is at the corner, well away from the point that expectViewed samples, so the
    // sample meets the mark's own colour.
    Picture mark = filled(16, 16, bgr(colour));
    setPixel(mark, 0, 0, Bgr{0, 0, 0});
    return bmpOf(mark);
}

// These names are used when the game gives no lookbackbutton, so tests with only rlookback still
// find their marks.
std::map<std::string, std::string> markFiles() {
    return {{"uoncur.bmp", markBmp(kUpOnColour)},
            {"uoffcur.bmp", markBmp(kUpOffColour)},
            {"doncur.bmp", markBmp(kDownOnColour)},
            {"doffcur.bmp", markBmp(kDownOffColour)}};
}

// Five pages of one to five blocks, then the page being read, of six.
std::string fivePages() {
    // Page n has n blocks, so a count of blocks identifies the page. The mov after the last click
    // wait sets %1 only once that wait has ended, which shows whether a click reached the game or
    // was used by the viewer.
    std::string body = "bg white,1\n";
    for (int n = 1; n <= 5; ++n) body += blocks(n) + "\\\n";
    return body + blocks(6) + "@\nmov %1,1\nend\n";
}

// Five clicks end the five page waits; the last wait leaves the sixth page standing at its click
// wait, from where the viewer can open.
constexpr const char* kToTheSixthPage =
    "wait 200\nclick\nwait 200\nclick\nwait 200\nclick\nwait 200\nclick\nwait 200\nclick\n"
    "wait 200\n";
// The window is 480 high, so its thirds meet at 160 and 320: y 20 lies in the upper one, 240 in
// the middle and 460 in the lower. The move comes before the click so that the zone is entered,
// and its mark lit, before the page turns.
constexpr const char* kUp = "move 300 20\nwait 100\nclick 300 20\nwait 100\n";
constexpr const char* kDown = "move 300 460\nwait 100\nclick 300 460\nwait 100\n";

std::string repeat(const char* input, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += input;
    return text;
}

// The input begins with the sixth page waiting and the viewer still closed; each test opens it
// with its own right click.
GameRun lookBack(const std::string& input, const std::string& definitions = "rlookback\n") {
    return playInteraction(definitions, fivePages(), kToTheSixthPage + input, markFiles());
}

// What the window shows of the viewer: the page by its blocks, and each
// mark's colour (the window's grey when it is absent).
struct Viewed {
    int blocks;
    int32_t upMark;
    int32_t downMark;
};

// The sample points lie 8 pixels in from the right edge and from the top or bottom of a 640 by 480
// window, the middle of a 16 by 16 mark in each corner. Grey there means that no mark is drawn.
// The block count is also the number of the page shown.
void expectViewed(const GameRun& run, const Viewed& viewed, const std::string& what) {
    EXPECT_EQ(run.status, 0) << what << run.messages;
    EXPECT_EQ(cellsInColour(run, bgr(kLookbackYellow)), viewed.blocks) << what;
    EXPECT_EQ(windowPixel(run, 632, 8), bgr(viewed.upMark)) << what;
    EXPECT_EQ(windowPixel(run, 632, 472), bgr(viewed.downMark)) << what;
}

TEST(Lookback, PagesBackAndForthBetweenTheOldestAndTheNewestPage) {
    struct Case {
        const char* what;
        std::string input;
        Viewed viewed;
    };
    // The viewer opens on page 5, and each click moves one page within 1 to 5: three up and one
    // down give 5 - 3 + 1 = 3, while six up stop at 1. Turning a page draws the marks unlit even
    // under the pointer; a mark lights again only when the pointer enters its zone anew. A mark is
    // absent where there is no page to go to.
    const Case cases[] = {
        {"opens on the page before the one being read",
         "rclick\nwait 100\n",
         {5, kUpOffColour, kWindowGrey}},
        {"the pointer in the upper third lights the up mark",
         "rclick\nwait 100\nmove 300 20\n",
         {5, kUpOnColour, kWindowGrey}},
        {"the middle third lights nothing",
         "rclick\nwait 100\nmove 300 240\n",
         {5, kUpOffColour, kWindowGrey}},
        {"a click in the upper third goes one page back, both marks off",
         "rclick\nwait 100\n" + repeat(kUp, 1),
         {4, kUpOffColour, kDownOffColour}},
        {"a move within the same zone lights nothing again",
         "rclick\nwait 100\n" + repeat(kUp, 1) + "move 300 30\nwait 100\n",
         {4, kUpOffColour, kDownOffColour}},
        {"a move into another zone and back lights the mark",
         "rclick\nwait 100\n" + repeat(kUp, 1) + "move 300 240\nwait 50\nmove 300 20\nwait 100\n",
         {4, kUpOnColour, kDownOffColour}},
        {"four clicks reach the oldest page, which has no up mark",
         "rclick\nwait 100\n" + repeat(kUp, 4),
         {1, kWindowGrey, kDownOffColour}},
        {"further clicks there stay on the oldest page",
         "rclick\nwait 100\n" + repeat(kUp, 6),
         {1, kWindowGrey, kDownOffColour}},
        {"a click in the lower third goes one page forward",
         "rclick\nwait 100\n" + repeat(kUp, 3) + kDown,
         {3, kUpOffColour, kDownOffColour}},
        {"back down to the newest page, without a down mark",
         "rclick\nwait 100\n" + repeat(kUp, 2) + repeat(kDown, 4),
         {5, kUpOffColour, kWindowGrey}},
        {"the lower third of the newest page does nothing",
         "rclick\nwait 100\n" + repeat(kDown, 1),
         {5, kUpOffColour, kWindowGrey}},
        {"keys turn no page",
         "rclick\nwait 100\nmove 300 20\nwait 100\nkey up\nwait 100\n",
         {5, kUpOnColour, kWindowGrey}},
    };
    // Each case plays a game of its own, so no page or pointer position carries over to the next.
    for (const Case& c : cases) expectViewed(lookBack(c.input), c.viewed, c.what);
}

TEST(Lookback, KeysTheWheelAndThePadTurnItsPages) {
    struct Case {
        const char* what;
        std::string input;
        Viewed viewed;
    };
    const std::string open = "rclick\nwait 100\n";
    // Each notch is one page, held within 1 to 5: wheel 3 gives 5 - 3 = 2, wheel 4 then -2 gives 1
    // + 2 = 3, and two left shoulder presses and one right give 4. The focus takes only zones that
    // have a page to turn to, so on the newest page the first press down lands on the upper third.
    // From page 3 a first press up takes the last zone, the lower one, and Space there goes to
    // page 4.
    const Case cases[] = {
        {"page up goes one page back",
         open + "key pageup\nwait 100\n",
         {4, kUpOffColour, kDownOffColour}},
        {"the wheel turned away goes back a page a notch",
         open + "wheel 3\nwait 100\n",
         {2, kUpOffColour, kDownOffColour}},
        {"past the oldest page it stays there",
         open + "wheel 9\nwait 100\n",
         {1, kWindowGrey, kDownOffColour}},
        {"page down goes one page forward",
         open + "wheel 3\nkey pagedown\nwait 100\n",
         {3, kUpOffColour, kDownOffColour}},
        {"the wheel towards the player goes forward",
         open + "wheel 4\nwheel -2\nwait 100\n",
         {3, kUpOffColour, kDownOffColour}},
        {"nothing is newer than the newest page",
         open + "key pagedown\nwheel -1\nwait 100\n",
         {5, kUpOffColour, kWindowGrey}},
        {"the pad's shoulder buttons",
         open + "pad lb\npad lb\npad rb\nwait 100\n",
         {4, kUpOffColour, kDownOffColour}},
        {"the focus in the upper third lights the up mark",
         open + "key down\nwait 100\n",
         {5, kUpOnColour, kWindowGrey}},
        {"enter there goes back a page",
         open + "key down\nkey enter\nwait 100\n",
         {4, kUpOffColour, kDownOffColour}},
        {"going back first, the focus takes the lower third",
         open + "wheel 2\nkey up\nwait 100\n",
         {3, kUpOffColour, kDownOnColour}},
        {"enter there goes forward a page",
         open + "wheel 2\nkey up\nkey space\nwait 100\n",
         {4, kUpOffColour, kDownOffColour}},
    };
    for (const Case& c : cases) expectViewed(lookBack(c.input), c.viewed, c.what);
}

TEST(Lookback, ARightClickClosesItOnThePageBeingRead) {
    // Closing from page 3 brings back the six white blocks of the page being read and clears the
    // marks. The closing click is used up by the viewer, so %1 stays 0.
    GameRun closed = lookBack("rclick\nwait 100\n" + repeat(kUp, 2) + "rclick\nwait 100\n");
    EXPECT_EQ(cellsInColour(closed, bgr(0xFFFFFF)), 6);
    EXPECT_EQ(windowPixel(closed, 632, 8), bgr(kWindowGrey));
    EXPECT_EQ(closed.engine->vars.numeric[1], 0);  // the click wait goes on

    // A left click after the viewer has closed reaches the click wait again and ends it.
    GameRun ended = lookBack("rclick\nwait 100\nrclick\nwait 100\nclick\n");
    EXPECT_EQ(ended.engine->vars.numeric[1], 1);
}

// The viewer opens only when a complete page lies before the one being read.
TEST(Lookback, OpensOnlyOverRecordedPages) {
    struct Case {
        const char* what;
        std::string pages;  // each ends with its page wait
        int shownBlocks;    // 0: the viewer did not open
    };
    // Setting a new window drops the pages recorded so far, so the viewer stays closed until
    // another page is completed.
    const std::string setwindow = "setwindow 8,16,23,16,26,26,0,2,20,1,1,#999999,0,0,639,479\n";
    // The viewer opens on the newest recorded page. With lookbackoff after the first page, the
    // page of three blocks is not recorded and the page of one is shown; with lookbackon before
    // the second, the page of three is shown.
    const Case cases[] = {
        {"the first page", "", 0},
        {"after one page", blocks(1) + "\\\n", 1},
        {"after lookbackflush", blocks(1) + "\\\nlookbackflush\n", 0},
        {"after setwindow", blocks(1) + "\\\n" + setwindow, 0},
        {"a page after setwindow", blocks(1) + "\\\n" + setwindow + blocks(3) + "\\\n", 3},
        {"lookbackoff keeps what was recorded",
         blocks(1) + "\\\nlookbackoff\n" + blocks(3) + "\\\n", 1},
        {"lookbackon records again",
         "lookbackoff\n" + blocks(1) + "\\\nlookbackon\n" + blocks(3) + "\\\n", 3},
    };
    for (const Case& c : cases) {
        std::string input;
        // Every backslash in the pages is a page wait and needs one click. The count must match,
        // or the right click would come at another page than the one meant; pages may therefore
        // hold no other backslash.
        for (size_t at = c.pages.find('\\'); at != std::string::npos;
             at = c.pages.find('\\', at + 1)) {
            input += "wait 200\nclick\n";
        }
        // The page being read has two blocks, a number no case expects, so it cannot be taken for
        // a recorded page.
        GameRun run =
            playInteraction("rlookback\n", "bg white,1\n" + c.pages + blocks(2) + "@\nend\n",
                            input + "wait 200\nrclick\nwait 100\n", markFiles());
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(cellsInColour(run, bgr(kLookbackYellow)), c.shownBlocks) << c.what;
    }
}

TEST(Lookback, ColourMarksAndPageSoundAreTheGames) {
    const std::string definitions =
        "rlookback\nlookbackcolor #ff8000\nlookbackvoice \"turn.wav\"\n"
        "lookbackbutton \"up.bmp\",\"upoff.bmp\",\"down.bmp\",\"downoff.bmp\"\n";
    // The lit and unlit up marks differ, so the sampled pixel shows which of the two names went to
    // which state.
    const std::map<std::string, std::string> files = {{"up.bmp", markBmp(0x123456)},
                                                      {"upoff.bmp", markBmp(0x654321)},
                                                      {"down.bmp", markBmp(0x0000FF)},
                                                      {"downoff.bmp", markBmp(0x00FFFF)},
                                                      {"turn.wav", toneWave(100)}};
    // One click up goes from page 5 to page 4, where both marks exist and the page sound has
    // played. The turn leaves the up mark unlit, so the pointer leaves the zone and comes back to
    // light it; the down mark stays in its unlit colour.
    GameRun run = playInteraction(definitions, fivePages(),
                                  kToTheSixthPage + std::string("rclick\nwait 100\n") + kUp +
                                      "move 300 240\nwait 50\nmove 300 20\nwait 100\n",
                                  files);
    // Four blocks in the game's own colour: page 4, drawn with lookbackcolor in place of the
    // default yellow.
    EXPECT_EQ(cellsInColour(run, bgr(0xFF8000)), 4);
    EXPECT_EQ(windowPixel(run, 632, 8), bgr(0x123456));
    EXPECT_EQ(windowPixel(run, 632, 472), bgr(0x00FFFF));
    EXPECT_THAT(run.soundLog, HasSubstr(" wave-play turn.wav 0\n"));
}

// Both commands stand in the define section, and neither script opens the viewer, so the errors
// come from the commands themselves. The pictures are loaded there and then, and the first one
// that cannot be opened is named.
TEST(Lookback, Errors) {
    expectFatalErrors({
        {"lookbackcolor without '#'", "*define\nlookbackcolor ff0000\ngame\n*start\nend\n",
         "エラー", "lookbackcolorのパラメータは#rrggbbの色指定です。"},
        {"lookbackbutton of a missing picture",
         "*define\nlookbackbutton \"a.bmp\",\"b.bmp\",\"c.bmp\",\"d.bmp\"\ngame\n*start\nend\n",
         "ロードエラー", "ファイルa.bmpを開けません。"},
    });
}

}  // namespace
}  // namespace velkan::test
