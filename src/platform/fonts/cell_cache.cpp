#include "platform/fonts/cell_cache.h"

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

const std::vector<uint8_t>* CellCache::find(const CellKey& key) const {
    auto it = cells_.find(key);
    return it == cells_.end() ? nullptr : &it->second;
}

void CellCache::store(const CellKey& key, const std::vector<uint8_t>& pixels) {
    if (bytes_ + pixels.size() > kBudgetBytes) {
        cells_.clear();
        bytes_ = 0;
    }
    auto [it, added] = cells_.emplace(key, pixels);
    if (added) bytes_ += pixels.size();
}

}  // namespace velkan
