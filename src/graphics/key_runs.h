#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/picture.h"

namespace velkan {

// A stretch of a picture row, in image columns, that holds no key pixel.
struct OpaqueRun {
    int32_t start = 0;
    int32_t length = 0;
    int32_t end() const { return start + length; }
};

// The opaque runs of every row of an image for one key colour (24 bits:
// blue | green << 8 | red << 16; 8 bits: the palette index), so that drawing
// leaves the key out without testing each pixel.
struct KeyRuns {
    uint32_t key = 0;
    bool worthwhile = false;          // whether the runs are long enough to draw by
    std::vector<uint32_t> rowStarts;  // row y's runs: [rowStarts[y], rowStarts[y + 1])
    std::vector<OpaqueRun> runs;

    // Row y counted from the top.
    std::span<const OpaqueRun> row(int y) const {
        const size_t first = rowStarts[size_t(y)];
        return {runs.data() + first, rowStarts[size_t(y) + 1] - first};
    }
};

uint32_t packedKey(uint8_t blue, uint8_t green, uint8_t red);

// The runs of a 24- or 8-bit image for `key`, found at the first call and
// kept with the image until its pixels are replaced; none when the key cuts
// the rows into runs too short to gain from.
const KeyRuns* keyRunsOf(const DibImage& image, uint32_t key);

}  // namespace velkan
