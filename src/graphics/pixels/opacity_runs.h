#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/picture.h"

namespace velkan {

struct OpacityBits;

// A stretch of a picture row, in image columns, whose pixels are all drawn
// alike: fully opaque and copied, or `translucent`, drawn pixel by pixel
// through the key test or the mask (partly transparent pixels, and short
// mixed stretches). What lies between runs is left out: the key colour, or
// a clear mask.
struct OpacityRun {
    int32_t start = 0;
    int32_t length = 0;
    bool translucent = false;
    int32_t end() const { return start + length; }
};

// What the runs of an image were found for: a key colour (24 bits:
// blue | green << 8 | red << 16; 8 bits: the palette index), or the cell
// width of an alpha-mask picture.
struct RunsBasis {
    bool masked = false;
    uint32_t value = 0;
    bool operator==(const RunsBasis&) const = default;
};

// The runs of every row of an image, so that drawing leaves out what is
// not drawn, and copies what is opaque, without testing each pixel. A row's
// runs are found when it is first asked for, so that a first draw finds each
// row just before it draws it, from pixels then at hand.

class OpacityRuns {
public:
    OpacityRuns(RunsBasis basis, int height);
    ~OpacityRuns();
    RunsBasis basis() const { return basis_; }
    // Row y counted from the top of `image`, the image they are kept with.
    std::span<const OpacityRun> row(const DibImage& image, int y) const {
        if (rows_[size_t(y)].count < 0) find(image, y);
        const RowRuns& found = rows_[size_t(y)];
        return {runs_.data() + found.first, size_t(found.count)};
    }

    bool found(int y) const { return rows_[size_t(y)].count >= 0; }
    // Finds row y's runs, not found yet, from the classes of its columns
    // [0, bits.count) that `classify(bits)` gives: the whole row of a
    // one-cell mask picture, classed as it is drawn.
    template <class Classify>
    void findFromClasses(int y, Classify classify) const {
        classify(classBits());
        findFromClassBits(y);
    }

private:
    struct RowRuns {
        uint32_t first = 0;
        int32_t count = -1;  // not found yet
    };

    void find(const DibImage& image, int y) const;
    OpacityBits& classBits() const;
    void findFromClassBits(int y) const;
    template <class Classify>
    void addRuns(const uint8_t* row, int first, int last, size_t rowStart, Classify classify) const;

    RunsBasis basis_;
    mutable std::vector<RowRuns> rows_;
    mutable std::vector<OpacityRun> runs_;
    struct Scratch;  // what finding a row reuses from row to row
    mutable std::unique_ptr<Scratch> scratch_;
};

uint32_t packedKey(uint8_t blue, uint8_t green, uint8_t red);

// The runs of a 24- or 8-bit image for a key, or of a 24-bit alpha-mask
// image with cells of `cellWidth` (colour half, then mask half), kept with
// the image until its pixels are replaced.
const OpacityRuns* keyRunsOf(const DibImage& image, uint32_t key);
const OpacityRuns* maskRunsOf(const DibImage& image, int cellWidth);

}  // namespace velkan
