#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/rect.h"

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
    // A stretch [left, right) of rows with the blocks it touches worked out
    // once, for the many rows of a layer.
    struct Stretch {
        int left = 0;
        int right = 0;
        uint64_t blocks = 0;  // in a row of one word
    };
    Stretch stretch(int left, int right) const {
        return {left, right, wordsPerRow_ == 1 ? oneWordBlocks(left, right) : 0};
    }
    // Appends stretches of [left, right) of row y that hold every pixel
    // nothing covers yet.
    void addUncovered(int y, int left, int right, std::vector<RowSpan>& spans) const {
        addUncovered(y, stretch(left, right), spans);
    }
    void addUncovered(int y, const Stretch& asked, std::vector<RowSpan>& spans) const {
        if (wordsPerRow_ != 1) {
            addUncoveredInWords(y, asked.left, asked.right, spans);
            return;
        }
        // Every screen up to 1,024 pixels wide: one word's bit tricks, here
        // where composition asks for each row of each layer.
        const int areaLeft = area_.left;
        const uint64_t open = ~bits_[size_t(y - area_.top)] & asked.blocks;
        for (uint64_t rest = open; rest != 0;) {
            const int start = __builtin_ctzll(rest);
            int end = runEnd(open, start);
            for (uint64_t after = fromBit(open, end);
                 after != 0 && __builtin_ctzll(after) - end <= kMergedGapBlocks;
                 after = fromBit(open, end)) {
                end = runEnd(open, __builtin_ctzll(after));
            }
            spans.push_back({y, std::max(asked.left, areaLeft + start * kBlockPixels),
                             std::min(asked.right, areaLeft + end * kBlockPixels)});
            rest = fromBit(open, end);
        }
    }
    // Only blocks the stretch fills are covered; the area's last block
    // counts as filled when the stretch reaches the area's edge.
    void cover(int y, int left, int right) {
        const int first = (left - area_.left + kBlockPixels - 1) / kBlockPixels;
        const int last = right >= area_.right ? blocks_ : (right - area_.left) / kBlockPixels;
        if (first >= last) return;
        if (wordsPerRow_ == 1) {
            bits_[size_t(y - area_.top)] |= blocksBetween(first, last);
        } else {
            coverInWords(y, first, last);
        }
    }

private:
    static constexpr int kBlockPixels = 16;
    static constexpr int kWordBits = 64;
    // Uncovered stretches this few covered blocks apart make one span: drawing
    // the hidden pixels between costs less than another span.
    static constexpr int kMergedGapBlocks = 4;

    // The bits of `bits` from bit `from` on.
    static uint64_t fromBit(uint64_t bits, int from) {
        return from < kWordBits ? bits & (~uint64_t(0) << from) : 0;
    }
    // Where the run of set bits that starts at `start` ends.
    static int runEnd(uint64_t bits, int start) {
        const uint64_t rest = ~(bits >> start);
        return rest == 0 ? kWordBits : start + __builtin_ctzll(rest);
    }

    // The bits of blocks [first, end) of one word.
    static uint64_t blocksBetween(int first, int end) {
        return (~uint64_t(0) << first) & (end < kWordBits ? ~(~uint64_t(0) << end) : ~uint64_t(0));
    }
    // The bits of the blocks [left, right) touches, in a row of one word;
    // none for a stretch that misses the area, as an empty layer's does.
    uint64_t oneWordBlocks(int left, int right) const {
        const int first = std::max(0, (left - area_.left) / kBlockPixels);
        const int end = std::min(blocks_, (right - area_.left + kBlockPixels - 1) / kBlockPixels);
        return first < end ? blocksBetween(first, end) : 0;
    }
    void addUncoveredInWords(int y, int left, int right, std::vector<RowSpan>& spans) const;
    void coverInWords(int y, int first, int last);
    int nextWithBit(const uint64_t* row, int from, int to, bool set) const;

    Rect area_;
    int blocks_ = 0;  // in a row
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;  // one bit a block, rows of wordsPerRow_ words
};

}  // namespace velkan
