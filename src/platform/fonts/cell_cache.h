#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
// changes what a cell looks like. A warm cell is one copy of its pixels.
class CellCache {
  public:
    // Null when the cell has not been drawn yet.
    const std::vector<uint8_t>* find(const CellKey& key) const;
    // Empties the cache first once it has outgrown its budget.
    void store(const CellKey& key, const std::vector<uint8_t>& pixels);

  private:
    struct KeyHash {
        size_t operator()(const CellKey& key) const;
    };

    std::unordered_map<CellKey, std::vector<uint8_t>, KeyHash> cells_;
    size_t bytes_ = 0;
};

}  // namespace velkan
