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
    // True when addUncovered would add nothing; most rows of a crowded scene
    // are hidden, and this is quicker to ask. Only kept up for areas of one
    // word of blocks a row; wider ones always answer false.
    bool hides(int y, int left, int right) const {
        return wordsPerRow_ == 1 &&
               (~bits_[size_t(y - area_.top)] & oneWordBlocks(left, right)) == 0;
    }
    void cover(int y, int left, int right);

private:
    // The bits of the blocks [left, right) touches, for rows of one word.
    uint64_t oneWordBlocks(int left, int right) const {
        const int first = (left - area_.left) / kBlockPixels;
        const int end = (right - area_.left + kBlockPixels - 1) / kBlockPixels;
        return (~uint64_t(0) << first) & (end < kWordBits ? ~(~uint64_t(0) << end) : ~uint64_t(0));
    }
    int nextWithBit(const uint64_t* row, int from, int to, bool set) const;

    static constexpr int kBlockPixels = 16;
    static constexpr int kWordBits = 64;

    Rect area_;
    int blocks_ = 0;  // in a row
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;  // one bit a block, rows of wordsPerRow_ words
};

}  // namespace velkan
