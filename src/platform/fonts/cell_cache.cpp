/*
 * Keeps drawn cells cropped to their inked rectangle and paints them back into a picture. store
 * packs the rows without gaps, which is why restore passes the rectangle's own width as the
 * stride.
 */
#include "platform/fonts/cell_cache.h"

#include <cstring>
#include <functional>

namespace velkan {

size_t CellCache::KeyHash::operator()(const CellKey& key) const {
    size_t hash = std::hash<int>()(key.style.face);
    for (int part : {key.style.height, key.style.averageWidth, int(key.style.bold), int(key.bytes),
                     key.width, key.height}) {
        hash = hash * 31 + std::hash<int>()(part);
    }
    return hash;
}

bool CellCache::restore(const CellKey& key, Picture& picture) {
    const Ink* ink = cells_.find(key);
    if (!ink) return false;
    paintLevels(picture, ink->area, ink->levels.data(), ink->area.width());
    return true;
}

void CellCache::store(const CellKey& key, const GrayCell& cell, const Rect& inked) {
    Ink ink;
    // A blank cell is stored too, with an empty area, so that it is found next time.
    ink.area = inked.empty() ? Rect{} : inked;
    const size_t rowBytes = size_t(ink.area.width());
    ink.levels.resize(rowBytes * size_t(ink.area.height()));
    for (int y = ink.area.top; y < ink.area.bottom; ++y) {
        std::memcpy(&ink.levels[size_t(y - ink.area.top) * rowBytes], cell.row(y) + ink.area.left,
                    rowBytes);
    }
    // Read before the move, which may leave the vector empty.
    const size_t bytes = ink.levels.size();
    cells_.insert(key, std::move(ink), bytes);
}

}  // namespace velkan
