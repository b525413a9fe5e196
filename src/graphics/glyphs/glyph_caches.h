#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/lru_cache.h"
#include "graphics/graphics_constants.h"
#include "platform/gray_cell.h"

namespace velkan {

// A cell filtered once: fontWidth x fontHeight coverage bytes, top row first.
using CellCoverage = std::vector<uint8_t>;

// Cells filtered once, for one face: the same cell always filters to the
// same coverage, so keeping it changes no pixel.
struct CoverageCache {
    std::string face;
    LruCache<uint64_t, CellCoverage> cells{kCoverageCacheBytes};
};

// Derived from the font and the glyphs alone: never saved, never part of a
// reset, and kept out of the engine's header so changing them rebuilds little.
// Besides the cells, the buffers each cell is worked in, reused.
struct GlyphCaches {
    GrayCell glyphLevels;  // the cell at three times its size, as the rasteriser draws it
    CoverageCache coverageCache;
    std::vector<uint16_t> filterSums;  // a cell row's triple-size rows, summed 1 2 1
    std::vector<uint8_t> spreadCell;   // a cell's rows as blendGlyphRow reads them
    std::vector<uint8_t> colourRow;    // colourRowColour's channels over a cell row
    int32_t colourRowColour = 0;
    std::vector<uint8_t> inkedRow;       // the row's bytes of textColourLayer
    std::vector<uint8_t> glyphRowBytes;  // a cell row at the screen's right edge, blended apart
};

}  // namespace velkan
