/*
 * Keeps one bit for each 16-pixel block of a row, set once the block is covered, and finds or sets
 * runs of bits where a row takes several 64-bit words. Rows of one word are handled inline in the
 * header. reset must run first, since it sizes the bits that the other methods index by y minus
 * the area's top.
 */
#include "graphics/scene/occlusion.h"

#include <algorithm>

namespace velkan {
namespace {

// `bit` must be 0 to 63, as shifting a 64-bit value by 64 is undefined.
uint64_t bitsFrom(int bit) {
    return ~uint64_t(0) << bit;
}

}  // namespace

void Occlusion::reset(const Rect& area) {
    area_ = area;
    // Both divisions round up: a width of 1030 gives 65 blocks, which need 2 words.
    blocks_ = (std::max(area.width(), 0) + kBlockPixels - 1) / kBlockPixels;
    wordsPerRow_ = (blocks_ + kWordBits - 1) / kWordBits;
    bits_.assign(size_t(wordsPerRow_) * size_t(std::max(area.height(), 0)), 0);
}

// The first block in [from, to) whose bit is `set`, or `to`.
int Occlusion::nextWithBit(const uint64_t* row, int from, int to, bool set) const {
    for (int word = from / kWordBits; word * kWordBits < to; ++word) {
        uint64_t bits = set ? row[word] : ~row[word];
        if (word == from / kWordBits) bits &= bitsFrom(from % kWordBits);
        // Bits past `to` may match in the last word, so the result is held to `to`.
        if (bits != 0) return std::min(to, word * kWordBits + __builtin_ctzll(bits));
    }
    return to;
}

void Occlusion::addUncoveredInWords(int y, int left, int right, std::vector<RowSpan>& spans) const {
    const uint64_t* row = bits_.data() + size_t(y - area_.top) * size_t(wordsPerRow_);
    const int firstBlock = (left - area_.left) / kBlockPixels;
    const int endBlock = (right - area_.left + kBlockPixels - 1) / kBlockPixels;
    for (int block = firstBlock; block < endBlock;) {
        const int start = nextWithBit(row, block, endBlock, false);
        if (start == endBlock) break;
        block = nextWithBit(row, start, endBlock, true);
        // With blocks 2, 3, 6 and 7 open, the gap of 2 is bridged and one span takes blocks 2 to
        // 7.
        for (int next = nextWithBit(row, block, endBlock, false);
             next < endBlock && next - block <= kMergedGapBlocks;
             next = nextWithBit(row, block, endBlock, false)) {
            block = nextWithBit(row, next, endBlock, true);
        }
        spans.push_back({y, std::max(left, area_.left + start * kBlockPixels),
                         std::min(right, area_.left + block * kBlockPixels)});
    }
}

// Blocks [first, last) of row y, over words.
void Occlusion::coverInWords(int y, int first, int last) {
    uint64_t* row = bits_.data() + size_t(y - area_.top) * size_t(wordsPerRow_);
    for (int word = first / kWordBits; word * kWordBits < last; ++word) {
        uint64_t bits = ~uint64_t(0);
        if (word == first / kWordBits) bits &= bitsFrom(first % kWordBits);
        // Skipped when `last` falls on the word's end: `last % kWordBits` would be 0 and clear the
        // whole word.
        if (last < (word + 1) * kWordBits) bits &= ~bitsFrom(last % kWordBits);
        row[word] |= bits;
    }
}

}  // namespace velkan
