#include "platform/fonts/cell_cache.h"

#include <algorithm>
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
    const Rect& area = ink->area;
    const uint8_t* level = ink->levels.data();
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* pixel = picture.row(y) + area.left * kBytesPerPixel;
        for (int x = area.left; x < area.right; ++x, ++level, pixel += kBytesPerPixel) {
            std::fill_n(pixel, kBytesPerPixel, *level);
        }
    }
    return true;
}

void CellCache::store(const CellKey& key, const Picture& picture, const Rect& inked) {
    Ink ink;
    ink.area = inked.empty() ? Rect{} : inked;
    ink.levels.reserve(size_t(ink.area.width()) * ink.area.height());
    for (int y = ink.area.top; y < ink.area.bottom; ++y) {
        const uint8_t* pixel = picture.row(y) + ink.area.left * kBytesPerPixel;
        for (int x = ink.area.left; x < ink.area.right; ++x, pixel += kBytesPerPixel) {
            ink.levels.push_back(*pixel);
        }
    }
    const size_t bytes = ink.levels.capacity();
    cells_.insert(key, std::move(ink), bytes);
}

}  // namespace velkan
