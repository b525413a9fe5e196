#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/lru_cache.h"
#include "base/picture.h"
#include "base/rect.h"
#include "platform/fonts/glyph_renderer.h"
#include "platform/gray_cell.h"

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
// changes what a cell looks like. Only the part that ink may cover is kept,
// one level a pixel. The core keeps the cells it filters itself; these serve
// cells drawn at their own size, such as number displays.
class CellCache {
public:
    // Puts a stored cell into `picture`, black and of the key's size; false
    // when the cell has not been stored.
    bool restore(const CellKey& key, Picture& picture);
    // `inked`: the part of the cell outside which it is black.
    void store(const CellKey& key, const GrayCell& cell, const Rect& inked);

private:
    struct KeyHash {
        size_t operator()(const CellKey& key) const;
    };
    struct Ink {
        Rect area;
        std::vector<uint8_t> levels;  // area's pixels, rows top-down
    };

    // Some hundreds of cells of the default size, tripled.
    static constexpr size_t kBudgetBytes = size_t(2) << 20;

    LruCache<CellKey, Ink, KeyHash> cells_{kBudgetBytes};
};

}  // namespace velkan
