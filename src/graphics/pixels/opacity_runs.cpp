#include "graphics/pixels/opacity_runs.h"

#include <memory>
#include <vector>

#include "graphics/pixels/opacity_classes.h"

namespace velkan {
namespace {

// A clear or opaque stretch shorter than this, next to a translucent or
// another short one, joins the run drawn pixel by pixel around it: the key
// test or the mask draws it exactly alike, and one call for the whole mixed
// stretch beats a call per piece. Elsewhere a short stretch is still left
// out or copied.
constexpr int kShortestSolidRun = 32;

struct Stretch {
    Opacity kind;
    int start;
    int length;
    bool mixed() const { return kind == Opacity::Translucent || length < kShortestSolidRun; }
};

// A clear or opaque pixel alone between others, beside a translucent one,
// is a short stretch beside a mixed one: it joins the translucent run
// whatever its other neighbour. Made translucent before the stretches are
// taken, it costs no stretch of its own; the stretches around it keep their
// lengths, and a neighbour made translucent was mixed before, so every other
// stretch keeps its run. Words without solid pixels are passed over; keyed
// rows, which have no translucent pixels, skip it.
// Returns whether any clear or opaque pixel is left.
bool absorbLonePixels(OpacityBits& bits) {
    using Word = OpacityBits::Word;
    constexpr int kLastBit = OpacityBits::kWordBits - 1;
    Word* clearWords = bits.clear.data();
    Word* opaqueWords = bits.opaque.data();
    const size_t words = bits.clear.size();
    const int used = bits.count % OpacityBits::kWordBits;  // pixels in the last word, 0 if full
    const Word lastInRow = used == 0 ? ~Word(0) : (Word(1) << used) - 1;
    const auto left = [](Word x, Word before) { return x << 1 | before; };
    const auto right = [](Word x, Word after) { return x >> 1 | after << kLastBit; };
    Word clearBefore = 0, opaqueBefore = 0, translucentBefore = 0;  // the last pixel of word w - 1
    Word solid = 0;
    for (size_t w = 0; w < words; ++w) {
        const Word c = clearWords[w], o = opaqueWords[w];
        if ((c | o) == 0) {
            clearBefore = opaqueBefore = 0;
            translucentBefore = 1;
            continue;
        }
        const bool last = w + 1 == words;
        const Word clearAfter = last ? 0 : clearWords[w + 1] & 1;  // the first pixel of w + 1
        const Word opaqueAfter = last ? 0 : opaqueWords[w + 1] & 1;
        const Word translucentAfter = last ? 0 : ~(clearAfter | opaqueAfter) & 1;
        const Word t = ~(c | o) & (last ? lastInRow : ~Word(0));
        const Word besideTranslucent = left(t, translucentBefore) | right(t, translucentAfter);
        const Word clear = c & (left(c, clearBefore) | right(c, clearAfter) | ~besideTranslucent);
        const Word opaque =
            o & (left(o, opaqueBefore) | right(o, opaqueAfter) | ~besideTranslucent);
        clearWords[w] = clear;
        opaqueWords[w] = opaque;
        clearBefore = clear >> kLastBit;
        opaqueBefore = opaque >> kLastBit;
        translucentBefore = ~(clear | opaque) >> kLastBit & 1;
        solid |= clear | opaque;
    }
    return solid != 0;
}

// Makes the runs of a row's stretches, taken left to right: each is
// decided once the one after it is known.
class RunMaker {
public:
    RunMaker(std::vector<OpacityRun>& runs, size_t rowStart) : runs_(runs), rowStart_(rowStart) {}

    void add(const Stretch& next) {
        if (current_.length > 0) decide(next.mixed());
        previousMixed_ = current_.length > 0 && current_.mixed();
        current_ = next;
    }

    void finish() {
        if (current_.length > 0) decide(false);
    }

private:
    void decide(bool nextMixed) {
        const Stretch& here = current_;
        const bool translucent = here.kind == Opacity::Translucent ||
                                 (here.length < kShortestSolidRun && (previousMixed_ || nextMixed));
        if (!translucent && here.kind == Opacity::Clear) return;
        if (translucent && runs_.size() > rowStart_ && runs_.back().translucent &&
            runs_.back().end() == here.start) {
            runs_.back().length += here.length;
        } else {
            runs_.push_back({here.start, here.length, translucent});
        }
    }

    std::vector<OpacityRun>& runs_;
    size_t rowStart_;
    Stretch current_{Opacity::Clear, 0, 0};  // none yet while empty
    bool previousMixed_ = false;
};

const OpacityRuns* runsFor(const DibImage& image, RunsBasis basis) {
    if (!image.opacityRuns || image.opacityRuns->basis() != basis) {
        image.opacityRuns = std::make_shared<const OpacityRuns>(basis, image.height);
    }
    return image.opacityRuns.get();
}

}  // namespace

struct OpacityRuns::Scratch {
    OpacityBits bits;
};

OpacityRuns::OpacityRuns(RunsBasis basis, int height)
    : basis_(basis), rows_(size_t(height)), scratch_(std::make_unique<Scratch>()) {
    runs_.reserve(size_t(height));  // most rows make a run at least
}

OpacityRuns::~OpacityRuns() = default;

// The runs of the columns [first, last) of a row whose runs begin at
// `rowStart`, after those already found for it, which end at or before
// `first`. `classify(bits, row, first, count)` classes the pixels and
// returns whether any is clear or opaque.
template <class Classify>
void OpacityRuns::addRuns(const uint8_t* row, int first, int last, size_t rowStart,
                          Classify classify) const {
    OpacityBits& bits = scratch_->bits;
    RunMaker maker(runs_, rowStart);
    if (classify(bits, row, first, last - first)) {
        bits.forEachStretch([&](int start, int end, Opacity opacity) {
            maker.add({opacity, first + start, end - start});
        });
    } else {
        maker.add({Opacity::Translucent, first, last - first});
    }
    maker.finish();
}

// Only the colour halves of a masked image's cells are searched; each
// pixel's mask is the blue byte half a cell to its right.
void OpacityRuns::find(const DibImage& image, int y) const {
    const uint8_t* row = image.row(y);
    const uint32_t first = uint32_t(runs_.size());
    if (basis_.masked) {
        const int cellWidth = int(basis_.value), half = cellWidth / 2;
        for (int left = 0; left + cellWidth <= image.width; left += cellWidth) {
            addRuns(row, left, left + half, first,
                    [&](OpacityBits& bits, const uint8_t* pixels, int from, int count) {
                        classifyByMask(bits, pixels + (from + half) * kBytesPerPixel, count);
                        return absorbLonePixels(bits);
                    });
        }
    } else if (image.bitCount == kTrueColourBits) {
        addRuns(row, 0, image.width, first,
                [&](OpacityBits& bits, const uint8_t* pixels, int, int count) {
                    classifyByColourKey(bits, pixels, count, basis_.value);
                    return true;
                });
    } else {
        addRuns(row, 0, image.width, first,
                [&](OpacityBits& bits, const uint8_t* pixels, int, int count) {
                    classifyByIndexKey(bits, pixels, count, uint8_t(basis_.value));
                    return true;
                });
    }
    rows_[size_t(y)] = {first, int32_t(runs_.size() - first)};
}

OpacityBits& OpacityRuns::classBits() const {
    return scratch_->bits;
}

// The row's classes are in classBits() already: only the lone pixels are
// left to join.
void OpacityRuns::findFromClassBits(int y) const {
    const uint32_t first = uint32_t(runs_.size());
    addRuns(nullptr, 0, scratch_->bits.count, first,
            [](OpacityBits& bits, const uint8_t*, int, int) { return absorbLonePixels(bits); });
    rows_[size_t(y)] = {first, int32_t(runs_.size() - first)};
}

uint32_t packedKey(uint8_t blue, uint8_t green, uint8_t red) {
    return uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16;
}

const OpacityRuns* keyRunsOf(const DibImage& image, uint32_t key) {
    return runsFor(image, RunsBasis{false, key});
}

const OpacityRuns* maskRunsOf(const DibImage& image, int cellWidth) {
    return runsFor(image, RunsBasis{true, uint32_t(cellWidth)});
}

}  // namespace velkan
