// Screen shakes, seen through every frame the window showed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/random.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

struct Frame {
    uint32_t ms;
    Picture window;
};

// Stores a copy of each window picture with the clock time at which it was presented, so a test
// can look at a shake frame by frame afterwards.
class RecordingHost : public HeadlessHost {
public:
    RecordingHost() : HeadlessHost(HeadlessOptions{}) {}
    void present(const Picture& windowSurface, const Rect&) override {
        Frame frame{clock().nowMs(), {}};
        // The window surface is drawn over by later steps, so its pixels are copied. Only the
        // DibImage part of the Picture is assigned.
        static_cast<DibImage&>(frame.window) = windowSurface;
        frames.push_back(std::move(frame));
    }
    std::vector<Frame> frames;
};

// frontBuffer pixel (x, y) holds x and y, never black.
struct ShakeScene {
    // Has to be declared before engine, which is built with a reference to it.
    RecordingHost host;
    Engine engine{host};
    ShakeScene() {
        createScreenSurfaces(engine);
        Picture& front = engine.screen.frontBuffer;
        for (int y = 0; y < front.height; ++y) {
            for (int x = 0; x < front.width; ++x) {
                // Blue holds the low eight bits of x, green the rest of x with 0x80 set, and red
                // the low eight bits of y. The 0x80 is what keeps even pixel (0, 0) from being
                // black, so black in a frame means uncovered ground.
                setPixel(front, x, y, {uint8_t(x), uint8_t(x >> 8 | 0x80), uint8_t(y)});
            }
        }
        // Drops what was shown during set-up, so that frame 0 is the first one of the command.
        host.frames.clear();
    }
    void run(const std::string& command, const std::string& arguments) {
        runCommand(engine, command, arguments);
    }
};

bool isBlack(const Picture& picture, int x, int y) {
    return pixelAt(picture, x, y) == Bgr{};
}

// The shift of a frame, read from a pixel that shows the picture.
std::pair<int, int> shiftOf(const Picture& window) {
    // With the picture moved right by 32, the pixel at 320 shows column 288, stored as 32 and
    // 0x81; the sum is undone to 288, and 320 - 288 gives 32. The row is held in one byte, so it
    // must not pass 255, which allows upward shifts of up to 15.
    const int x = 320, y = 240;
    Bgr pixel = pixelAt(window, x, y);
    int sourceX = pixel[0] | (pixel[1] & 0x7f) << 8;
    return {x - sourceX, y - pixel[2]};  // shifts stay far below 240
}

// 160 ms give 16 steps of 10 ms and one restoring frame. A positive offset moves the picture down.
TEST(Shake, QuakeySwingsUpAndDownInShrinkingCycles) {
    ShakeScene scene;
    scene.run("quakey", "1,160");
    ASSERT_EQ(scene.host.frames.size(), 17u);
    const int offsets[] = {0, 3, 6, 9, 12, 9, 6, 3, 0, -3, -6, -9, -12, -9, -6, -3};
    for (int i = 0; i < 16; ++i) {
        const Frame& frame = scene.host.frames[size_t(i)];
        EXPECT_EQ(frame.ms, uint32_t(10 * i)) << i;
        EXPECT_EQ(shiftOf(frame.window), std::make_pair(0, offsets[i])) << i;
        const int s = offsets[i];
        // Moved down by s, the picture starts at row s with black above it. At s = 0 there is no
        // row above to look at.
        if (i < 8) {
            if (s > 0) {
                EXPECT_TRUE(isBlack(frame.window, 5, s - 1)) << i;
            }
            EXPECT_FALSE(isBlack(frame.window, 5, s)) << i;
        } else {
            // Moved up, the black reaches one row further than the shift: for s = -3 row 476 is
            // black and 475 still shows the picture. Even at i = 8, where s is 0, row 479 is
            // black.
            EXPECT_TRUE(isBlack(frame.window, 5, 480 + s - 1)) << i;
            EXPECT_FALSE(isBlack(frame.window, 5, 480 + s - 2)) << i;
        }
    }
    const Frame& last = scene.host.frames.back();
    EXPECT_EQ(last.ms, 160u);
    EXPECT_EQ(last.window.bits, scene.engine.screen.frontBuffer.bits);
}

// Two cycles of 16 steps, 20 ms apart, and the restoring frame make 33. The first cycle peaks at
// 32 in frames 4 and 12, the second at 16 in frames 20 and 28.
TEST(Shake, QuakexSwingsBy16nThen16) {
    ShakeScene scene;
    scene.run("quakex", "2,640");
    ASSERT_EQ(scene.host.frames.size(), 33u);
    EXPECT_EQ(scene.host.frames[4].window.bits.size(), scene.engine.screen.frontBuffer.bits.size());
    EXPECT_EQ(shiftOf(scene.host.frames[1].window), std::make_pair(8, 0));
    EXPECT_EQ(shiftOf(scene.host.frames[4].window), std::make_pair(32, 0));
    EXPECT_EQ(shiftOf(scene.host.frames[12].window), std::make_pair(-32, 0));
    EXPECT_EQ(shiftOf(scene.host.frames[20].window), std::make_pair(16, 0));
    EXPECT_EQ(shiftOf(scene.host.frames[28].window), std::make_pair(-16, 0));
    EXPECT_EQ(scene.host.frames[31].ms, 31u * 20);
    const Picture& left = scene.host.frames[4].window;
    EXPECT_TRUE(isBlack(left, 31, 100));
    EXPECT_FALSE(isBlack(left, 32, 100));
    const Picture& right = scene.host.frames[12].window;
    // One column more than the shift is black on this side: for -32 it is already column 607, not
    // 608.
    EXPECT_TRUE(isBlack(right, 640 - 33, 100));
    EXPECT_FALSE(isBlack(right, 640 - 34, 100));
}

// Seeding again with the same number replays what the command drew, horizontal before vertical.
// Each draw gives 5 times a value from -3 to 3, so at most 15 pixels. The 250 ms hold two whole
// steps, and the restoring frame comes at 200 ms.
TEST(Shake, QuakeJittersByTheGeneratorInStepsOf100ms) {
    ShakeScene scene;
    seedRandom(scene.engine, 12345);
    scene.run("quake", "5,250");
    ASSERT_EQ(scene.host.frames.size(), 3u);
    seedRandom(scene.engine, 12345);
    for (int step = 0; step < 2; ++step) {
        const Frame& frame = scene.host.frames[size_t(step)];
        int dx = 5 * (nextRandom(scene.engine) % 7 - 3);
        int dy = 5 * (nextRandom(scene.engine) % 7 - 3);
        EXPECT_EQ(frame.ms, uint32_t(100 * step));
        EXPECT_EQ(shiftOf(frame.window), std::make_pair(dx, dy)) << step;
        // Each edge is probed at the middle of the other axis, which a shift of at most 15 can't
        // uncover. For dx = -10 the black column looked at is 630.
        if (dx > 0) {
            EXPECT_TRUE(isBlack(frame.window, dx - 1, 240));
        }
        if (dx < 0) {
            EXPECT_TRUE(isBlack(frame.window, 640 + dx, 240));
        }
        if (dy > 0) {
            EXPECT_TRUE(isBlack(frame.window, 320, dy - 1));
        }
        if (dy < 0) {
            EXPECT_TRUE(isBlack(frame.window, 320, 480 + dy));
        }
    }
    EXPECT_EQ(scene.host.frames[2].ms, 200u);
    EXPECT_EQ(scene.host.frames[2].window.bits, scene.engine.screen.frontBuffer.bits);
}

// No step is left to show: 99 ms is less than one step of 100, and quakex and quakey have counts
// of zero or less. The restoring frame still comes.
TEST(Shake, NothingButTheRestoringFrame) {
    const std::pair<const char*, const char*> cases[] = {
        {"quake", "3,99"}, {"quakex", "0,500"}, {"quakey", "-1,500"}};
    for (const auto& [command, arguments] : cases) {
        ShakeScene scene;
        scene.run(command, arguments);
        ASSERT_EQ(scene.host.frames.size(), 1u) << command;
        EXPECT_EQ(scene.host.frames[0].window.bits, scene.engine.screen.frontBuffer.bits);
    }
}

TEST(Shake, AmplitudeZeroStaysStillAndHugeOnesAreSafe) {
    ShakeScene still;
    still.run("quake", "0,300");
    ASSERT_EQ(still.host.frames.size(), 4u);
    for (const Frame& frame : still.host.frames) {
        EXPECT_EQ(frame.window.bits, still.engine.screen.frontBuffer.bits);
    }
    ShakeScene wild;
    seedRandom(wild.engine, 1);
    // Three times this amplitude is 6,000,000,000, more than a 32-bit int holds. Only the frame
    // count is checked: one step and the restoring frame.
    wild.run("quake", "2000000000,100");
    EXPECT_EQ(wild.host.frames.size(), 2u);
}

TEST(Window, OfscpyKeepsWhatTheWindowShows) {
    ShakeScene scene;
    const std::vector<uint8_t> before = scene.engine.screen.frontBuffer.bits;
    scene.run("quake", "4,100");
    EXPECT_EQ(scene.engine.screen.frontBuffer.bits, before);  // a shake leaves it alone
    // Makes the window differ from the front buffer in one pixel, so that the copy made by ofscpy
    // can be seen.
    setPixel(scene.engine.screen.windowSurface, 7, 9, {1, 2, 3});
    scene.run("ofscpy", "");
    EXPECT_EQ(pixelAt(scene.engine.screen.frontBuffer, 7, 9), (Bgr{1, 2, 3}));
    EXPECT_EQ(scene.engine.screen.frontBuffer.bits, scene.engine.screen.windowSurface.bits);
}

TEST(Shake, ArgumentErrors) {
    const std::string start(kEmptyDefinitions);
    expectFatalErrors({
        {"quake without duration", start + "quake 5\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"quakex without duration", start + "quakex 5 100\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
    });
}

}  // namespace
}  // namespace velkan::test
