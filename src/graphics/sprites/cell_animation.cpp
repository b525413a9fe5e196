#include "graphics/sprites/cell_animation.h"

namespace velkan {
namespace {

// How long the current cell shows, or none when it stays for good.
std::optional<uint32_t> currentCellTime(const Picture& picture) {
    if (picture.cellInterval == kNeverAdvance) return std::nullopt;
    if (picture.cellInterval != kPerCellTimes) return uint32_t(picture.cellInterval);
    if (picture.cell < 0 || size_t(picture.cell) >= picture.cellTimes.size()) return std::nullopt;
    return uint32_t(picture.cellTimes[size_t(picture.cell)]);
}

// A one-time animation on its last cell stays there.
bool restsForGood(const Picture& picture) {
    const int32_t next = picture.cell + picture.animDirection;
    return picture.animLoop == kLoopOnce && (next >= picture.cellCount || next < 0);
}

}  // namespace

// Elapsed times are unsigned differences, so the clock may wrap around.
bool advanceCell(Picture& picture, uint32_t now) {
    if (picture.cellCount <= 1) return false;
    auto shows = currentCellTime(picture);
    if (!shows || now - picture.animStartTime <= *shows) return false;
    picture.cell += picture.animDirection;
    if (picture.cell >= picture.cellCount || picture.cell < 0) {
        switch (picture.animLoop) {
            case kLoopOnce:
                // Stays on the last cell from now on, without a redraw.
                picture.cell = picture.cellCount - 1;
                return false;
            case kLoopBackAndForth:
                picture.animDirection = -picture.animDirection;
                picture.cell += 2 * picture.animDirection;
                break;
            default:
                picture.cell = 0;
                break;
        }
    }
    picture.animStartTime = now;
    return true;
}

void addNextCellChange(const Picture& picture, Deadline& deadline) {
    if (picture.cellCount <= 1 || restsForGood(picture)) return;
    auto shows = currentCellTime(picture);
    if (shows) deadline.after(picture.animStartTime, int64_t(*shows) + 1);
}

}  // namespace velkan
