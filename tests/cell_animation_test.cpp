/*
 * Drives cell-by-cell picture animation with made-up clock values, so no test waits for real time.
 * The helpers build a picture and collect the cell after each step. advanceCell keeps its state in
 * the picture itself and returns whether a redraw is due, so the calls on one picture build on
 * each other. The last test holds addNextCellChange against advanceCell, since a wait that
 * followed a different rule would wake too early or too late.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/sprites/cell_animation.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAreArray;

// Leaves the current cell and the start time at Picture's defaults; the expectations below count
// on both being zero.
Picture animated(int cells, int32_t interval, int32_t loop) {
    Picture picture;
    picture.cellCount = cells;
    picture.cellInterval = interval;
    picture.animLoop = loop;
    return picture;
}

// The cell after each step, stepping every `every` ms from time 0.
std::vector<int> cellsSeen(Picture& picture, int steps, uint32_t every) {
    std::vector<int> seen;
    for (int i = 1; i <= steps; ++i) {
        advanceCell(picture, uint32_t(i) * every);
        seen.push_back(picture.cell);
    }
    return seen;
}

TEST(CellAnimation, LoopKindsDecideWhatFollowsTheLastCell) {
    struct Case {
        const char* what;
        int cells;
        int32_t loop;
        std::vector<int> expected;
    } cases[] = {
        {"repeat", 3, kLoopRepeat, {1, 2, 0, 1, 2, 0}},
        {"once", 3, kLoopOnce, {1, 2, 2, 2, 2, 2}},
        {"back and forth, three cells", 3, kLoopBackAndForth, {1, 2, 1, 0, 1, 2}},
        {"back and forth, two cells", 2, kLoopBackAndForth, {1, 0, 1, 0, 1, 0}},
        {"an unknown kind starts again", 2, 9, {1, 0, 1, 0, 1, 0}},
        {"one cell never moves", 1, kLoopRepeat, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Picture picture = animated(c.cells, 100, c.loop);
        // Each step comes 101 ms after the last, one more than the interval, so a cell that stays
        // put does so because of its loop kind or cell count, not the time.
        EXPECT_THAT(cellsSeen(picture, 6, 101), ElementsAreArray(c.expected)) << c.what;
    }
}

TEST(CellAnimation, ChangesOnlyAfterMoreThanTheIntervalAndReportsTheRedraw) {
    Picture picture = animated(2, 100, kLoopRepeat);
    picture.animStartTime = 1000;
    EXPECT_FALSE(advanceCell(picture, 1100));
    EXPECT_TRUE(advanceCell(picture, 1101));
    EXPECT_EQ(picture.cell, 1);
    EXPECT_EQ(picture.animStartTime, 1101u);

    Picture wrapping = animated(2, 100, kLoopRepeat);  // the clock wraps around
    wrapping.animStartTime = 0xFFFFFFF0u;
    // Unsigned subtraction gives 0x60 - 0xFFFFFFF0 = 0x70, which is 112 ms and past the interval
    // of 100.
    EXPECT_TRUE(advanceCell(wrapping, 0x60));
}

TEST(CellAnimation, StoppingOnTheLastCellNeedsNoRedrawAndKeepsTheStartTime) {
    Picture picture = animated(2, 10, kLoopOnce);
    EXPECT_TRUE(advanceCell(picture, 11));
    // 11 ms have passed since the change at 11, more than the interval of 10, so only the loop
    // kind holds the cell here.
    EXPECT_FALSE(advanceCell(picture, 22));
    EXPECT_EQ(picture.cell, 1);
    EXPECT_EQ(picture.animStartTime, 11u);
}

TEST(CellAnimation, PerCellTimes) {
    Picture picture = animated(3, kPerCellTimes, kLoopOnce);
    picture.cellTimes = {100, 200, 300};
    EXPECT_FALSE(advanceCell(picture, 100));
    EXPECT_TRUE(advanceCell(picture, 101));
    // Cell 1 began at 101 and lasts 200 ms: 301 is exactly 200 later and still too early, 302 is
    // the first change.
    EXPECT_FALSE(advanceCell(picture, 301));
    EXPECT_TRUE(advanceCell(picture, 302));
    EXPECT_EQ(picture.cell, 2);
}

TEST(CellAnimation, TheNeverIntervalNeverAdvances) {
    Picture picture = animated(3, kNeverAdvance, kLoopNone);
    EXPECT_FALSE(advanceCell(picture, 0xFFFFFFFFu));
    EXPECT_FALSE(advanceCell(picture, uint32_t(kNeverAdvance) + 1));
    EXPECT_EQ(picture.cell, 0);
}

// A wait sleeps until the next cell change: it must be the very first
// millisecond at which the cell changes, and none when it never will.
TEST(CellAnimation, TheNextChangeIsTheFirstMillisecondTheCellChanges) {
    struct Case {
        const char* what;
        Picture picture;
        uint32_t now;
        std::optional<uint32_t> expected;
    };
    Picture perCell = animated(3, kPerCellTimes, kLoopRepeat);
    perCell.cellTimes = {100, 200, 300};
    perCell.cell = 1;
    perCell.animStartTime = 50;
    Picture onLastCell = animated(3, 10, kLoopOnce);
    onLastCell.cell = 2;
    Picture oneBeforeLast = animated(3, 10, kLoopOnce);
    oneBeforeLast.cell = 1;
    Picture wrapped = animated(2, 40, kLoopRepeat);
    // Starts 16 ms before the wrap, so the change is due at -16 + 40 + 1 = 25.
    wrapped.animStartTime = 0xFFFFFFF0u;
    Picture overdue = animated(2, 40, kLoopRepeat);
    Case cases[] = {
        {"an interval", animated(3, 160, kLoopBackAndForth), 0, 161},
        {"the time of the current cell", perCell, 60, 251},
        {"a one-time animation on its last cell", onLastCell, 5, std::nullopt},
        {"a one-time animation before it", oneBeforeLast, 5, 11},
        {"the never interval", animated(3, kNeverAdvance, kLoopRepeat), 5, std::nullopt},
        {"one cell", animated(1, 10, kLoopRepeat), 5, std::nullopt},
        {"across the clock's wrap", wrapped, 0xFFFFFFF8u, 25},
        {"overdue: now", overdue, 1000, 1000},
    };
    for (Case& c : cases) {
        Deadline deadline(c.now);
        addNextCellChange(c.picture, deadline);
        EXPECT_EQ(deadline.moment(), c.expected) << c.what;
        // An overdue change was already possible a millisecond before now, so the check one step
        // earlier would not hold for it.
        if (!c.expected || *c.expected == c.now) continue;
        Picture before = c.picture;
        EXPECT_FALSE(advanceCell(before, *c.expected - 1)) << c.what;
        EXPECT_TRUE(advanceCell(c.picture, *c.expected)) << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
