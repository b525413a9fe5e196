#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/picture.h"

namespace velkan {

// A cell filtered once. `spread` repeats each coverage for the channels of
// its pixel, row after row, behind one blank pixel and followed by blank
// bytes, so a row blends in whole vectors.
struct FilteredCell {
    std::vector<uint8_t> coverage;  // fontWidth x fontHeight, top row first
    std::vector<uint8_t> spread;
    int32_t inkColour = 0;       // the colour `inked` was made for
    std::vector<uint8_t> inked;  // the cell's bytes of textColourLayer, as `spread` lies
};

// Cells filtered once, for one face: the same cell always filters to the
// same coverage, so keeping it changes no pixel.
struct CoverageCache {
    std::string face;
    std::unordered_map<uint64_t, FilteredCell> cells;
    size_t bytes = 0;  // the cells' rows, each with its inked copy
};

// Derived from the font and the glyphs alone: never saved, never part of a
// reset, and kept out of the engine's header so changing them rebuilds little.
struct GlyphCaches {
    Picture glyphPicture;
    CoverageCache coverageCache;
    std::vector<uint8_t> glyphRowBytes;  // a cell row at the screen's right edge, blended apart
};

}  // namespace velkan
