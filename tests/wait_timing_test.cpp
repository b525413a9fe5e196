// Waiting, to the millisecond: when each frame reaches the window and what
// gettimer reads, for every kind of wait and everything that animates or is
// paced while one lasts. However a wait sleeps, none of it may move.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "picture_fixtures.h"
#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAreArray;

// The virtual millisecond of every frame shown.
class FrameClock : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void present(const Picture&, const Rect&) override { frames.push_back(clock().nowMs()); }
    std::vector<uint32_t> frames;
};

constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kGreen{0, 255, 0};
constexpr Bgr kBlue{255, 0, 0};
constexpr Bgr kBlack{0, 0, 0};

// Three cells of one pixel each beside a black key pixel.
std::string threeCells() {
    return asString(bmpFileOf(pictureOf({{kRed, kBlack, kGreen, kBlack, kBlue, kBlack}})));
}

// The default click-wait cursor picture: three 4 x 4 cells, black top-left.
std::string cursorCells() {
    std::vector<std::vector<Bgr>> rows(4, std::vector<Bgr>(12, kGreen));
    rows[0][0] = kBlack;
    return asString(bmpFileOf(pictureOf(rows)));
}

struct TimingCase {
    const char* what;
    std::string body;              // runs right after resettimer
    std::string input;             // timed from the click just before resettimer
    std::vector<uint32_t> frames;  // ms from resettimer
    int32_t measured;              // gettimer after the body
};

// The game waits for a click first, so that the input is timed from the
// moment the body starts.
struct TimedRun {
    std::vector<uint32_t> frames;
    int32_t measured = 0;
    int status = 0;
};

TimedRun runTimed(const TimingCase& c) {
    GameDir dir;
    dir.write("cells.bmp", threeCells());
    dir.write("cursor0.bmp", cursorCells());
    dir.write("0.txt", std::string(kEmptyDefinitions) + "click\nresettimer\n" + c.body +
                           "gettimer %1\nend\n");
    HeadlessOptions options;
    std::istringstream input("wait 1000\nclick\n" + c.input);
    options.input = parseInputScript(input);
    options.idleMs = 5000;
    options.messages = &std::cerr;
    FrameClock host(std::move(options));
    Engine engine(host, dir.path());
    TimedRun run;
    run.status = runProgram(engine);
    for (uint32_t frame : host.frames) {
        if (int32_t(frame - engine.waits.timerBase) >= 0) {
            run.frames.push_back(frame - engine.waits.timerBase);
        }
    }
    run.measured = engine.vars.numeric[1];
    return run;
}

TEST(WaitTiming, FramesAndTimersLandOnTheirMilliseconds) {
    const std::string sprite = "lsp 10,\":a/3,100,0;cells.bmp\",0,0\n";
    const TimingCase cases[] = {
        {"wait ends at its time", "wait 1000\n", "", {}, 1000},
        {"a sprite changes cell after more than its interval",
         sprite + "wait 450\n",
         "",
         {101, 202, 303, 404},
         450},
        {"a one-time animation stops on its last cell",
         "lsp 10,\":a/3,100,1;cells.bmp\",0,0\nwait 1000\n",
         "",
         {101, 202},
         1000},
        {"per-cell times",
         "lsp 10,\":a/3,<50,200,20>,0;cells.bmp\",0,0\nwait 600\n",
         "",
         {51, 252, 273, 324, 525, 546, 597},
         600},
        {"sprites of three intervals",
         "lsp 1,\":a/3,70,0;cells.bmp\",0,0\nlsp 2,\":a/3,110,0;cells.bmp\",5,0\n"
         "lsp 3,\":a/3,130,0;cells.bmp\",10,0\nwait 300\n",
         "",
         {71, 111, 131, 142, 213, 222, 262, 284},
         300},
        {"a standing picture",
         "ld c,\":a/3,100,0;cells.bmp\",1\nwait 250\n",
         "",
         {0, 101, 202},
         250},
        {"delay is cut by a click", sprite + "delay 1000\n", "wait 250\nclick\n", {101, 202}, 250},
        {"waittimer", "wait 100\nwaittimer 350\n", "", {}, 350},
        {"spwait waits for one cycle", sprite + "spwait 10\n", "", {101, 202, 303}, 303},
        {"the timer trap fires at the first element after its time",
         "timertrap *t,250\nwait 100\nwait 100\nwait 100\nwait 100\n*t\n",
         "",
         {},
         300},
        {"the click trap waits for a wait that no click cuts",
         "trap *t\nwait 1000\nwait 1000\n*t\n",
         "wait 400\nclick\n",
         {},
         1000},
        {"the click trap fires after a delay cut short",
         "trap *t\ndelay 1000\ndelay 1000\n*t\n",
         "wait 400\nclick\n",
         {},
         400},
        {"a click wait's cursor and the sprites beside it",
         sprite + "textspeed 0\nあ@\n",
         "wait 700\nclick\n",
         {0, 0, 1, 101, 162, 202, 303, 323, 404, 484, 505, 606, 645, 700},
         700},
        {"the typing delay", "textspeed 40\nあいう\n", "", {0, 0, 41, 82}, 123},
        {"autoclick ends a click wait after its time",
         "autoclick 500\nclick\n",
         "wait 100\nclick\n",
         {},
         500},
        {"quake", "quake 2,300\n", "", {0, 100, 200, 300}, 300},
        {"an effect and its pause",
         "print 4,320\n",
         "",
         {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320},
         350},
    };
    for (const TimingCase& c : cases) {
        TimedRun run = runTimed(c);
        ASSERT_EQ(run.status, 0) << c.what;
        EXPECT_THAT(run.frames, ElementsAreArray(c.frames)) << c.what;
        EXPECT_EQ(run.measured, c.measured) << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
