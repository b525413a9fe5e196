#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graphics/picture.h"
#include "platform/fonts/glyph_renderer.h"

namespace velkan {

// A drawn cell: its font, its two bytes and the size of the picture it fills.
struct CellKey {
    GlyphStyle style;
    uint16_t bytes = 0;  // first * 256 + second
    int width = 0;
    int height = 0;
    bool operator==(const CellKey&) const = default;
};

// Cells drawn once, kept as the very pixels first drawn, so the cache never
// changes what a cell looks like. Only the part that is not black is kept:
// glyph pictures are often much larger than their cells.
class CellCache {
public:
    // Puts a stored cell into `picture`, black and of the key's size; false
    // when the cell has not been stored.
    bool restore(const CellKey& key, Picture& picture) const;
    // Empties the cache first once it has outgrown its budget.
    void store(const CellKey& key, const Picture& picture);

private:
    struct KeyHash {
        size_t operator()(const CellKey& key) const;
    };
    // The rows [top, top + rows) and bytes [left, left + rowBytes) of each.
    struct Ink {
        int top = 0;
        int rows = 0;
        int left = 0;
        int rowBytes = 0;
        std::vector<uint8_t> bytes;
    };
    static Ink inkOf(const Picture& picture);

    std::unordered_map<CellKey, Ink, KeyHash> cells_;
    size_t bytes_ = 0;
};

}  // namespace velkan
