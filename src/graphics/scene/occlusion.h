#pragma once
#include <cstdint>
#include <vector>

#include "graphics/rect.h"

namespace velkan {

// A stretch of one destination row, right exclusive.
struct RowSpan {
    int y = 0;
    int left = 0;
    int right = 0;
};

// The pixels of the composed area that layers drawn later make fully their
// own: nothing beneath them ever shows. Composition lays its layers
// top-down into the cover first, keeping the spans each one still shows,
// then draws bottom-up over those spans alone. The cover is kept in blocks
// of a row: a block counts as covered only when all its pixels are, so a
// span may hold hidden pixels too, which are drawn and then drawn over.
class Occlusion {
public:
    // Nothing of the area covered.
    void reset(const Rect& area);
    // Appends stretches of [left, right) of row y that hold every pixel
    // nothing covers yet.
    void addUncovered(int y, int left, int right, std::vector<RowSpan>& spans) const;
    void cover(int y, int left, int right);

private:
    int nextWithBit(const uint64_t* row, int from, int to, bool set) const;

    static constexpr int kBlockPixels = 16;

    Rect area_;
    int blocks_ = 0;  // in a row
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;  // one bit a block, rows of wordsPerRow_ words
};

}  // namespace velkan
