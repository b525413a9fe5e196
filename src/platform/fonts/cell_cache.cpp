#include "platform/fonts/cell_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace velkan {
namespace {
// Some thousands of cells of the default text size.
constexpr size_t kBudgetBytes = size_t(64) << 20;
}  // namespace

size_t CellCache::KeyHash::operator()(const CellKey& key) const {
    size_t hash = std::hash<int>()(key.style.face);
    for (int part : {key.style.height, key.style.averageWidth, int(key.style.bold), int(key.bytes),
                     key.width, key.height}) {
        hash = hash * 31 + std::hash<int>()(part);
    }
    return hash;
}

CellCache::Ink CellCache::inkOf(const Picture& picture) {
    Ink ink;
    int first = picture.stride(), last = -1;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.row(y);
        const uint8_t* end = row + picture.stride();
        auto lit = [](uint8_t byte) { return byte != 0; };
        const uint8_t* from = std::find_if(row, end, lit);
        if (from == end) continue;
        const uint8_t* to =
            std::find_if(std::reverse_iterator(end), std::reverse_iterator(from), lit).base();
        if (last < 0) ink.top = y;
        ink.rows = y - ink.top + 1;
        first = std::min(first, int(from - row));
        last = std::max(last, int(to - row));
    }
    if (last < 0) return ink;
    ink.left = first;
    ink.rowBytes = last - first;
    for (int y = ink.top; y < ink.top + ink.rows; ++y) {
        const uint8_t* row = picture.row(y) + ink.left;
        ink.bytes.insert(ink.bytes.end(), row, row + ink.rowBytes);
    }
    return ink;
}

bool CellCache::restore(const CellKey& key, Picture& picture) const {
    auto it = cells_.find(key);
    if (it == cells_.end()) return false;
    const Ink& ink = it->second;
    for (int r = 0; r < ink.rows; ++r) {
        std::memcpy(picture.row(ink.top + r) + ink.left,
                    ink.bytes.data() + size_t(r) * ink.rowBytes, ink.rowBytes);
    }
    return true;
}

void CellCache::store(const CellKey& key, const Picture& picture) {
    Ink ink = inkOf(picture);
    if (bytes_ + ink.bytes.size() > kBudgetBytes) {
        cells_.clear();
        bytes_ = 0;
    }
    bytes_ += ink.bytes.size();
    cells_.insert_or_assign(key, std::move(ink));
}

}  // namespace velkan
