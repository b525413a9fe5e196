/*
 * Renders a glyph on its first request, keeps it by style and character, and counts the coverage
 * bytes held. Fetching does not check the budget; only trim does, and it drops all glyphs at once.
 */
#include "platform/fonts/glyph_cache.h"

#include <functional>

namespace velkan {
namespace {
// A few thousand glyphs of a large text font.
constexpr size_t kCoverageBudgetBytes = size_t(64) << 20;
}  // namespace

size_t GlyphCache::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<int>()(key.style.face);
    for (int part :
         {key.style.height, key.style.averageWidth, int(key.style.bold), int(key.code)}) {
        hash = hash * 31 + std::hash<int>()(part);
    }
    return hash;
}

const RenderedGlyph& GlyphCache::glyph(const GlyphStyle& style, SjisCode code) {
    Key key{style, code};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Later insertions do not move the map's elements, so references given out earlier stay valid.
    RenderedGlyph& glyph = glyphs_[key] = renderer_.render(style, decoder_.toUnicode(code));
    coverageBytes_ += glyph.coverage.size();
    return glyph;
}

void GlyphCache::trim() {
    if (coverageBytes_ <= kCoverageBudgetBytes) return;
    glyphs_.clear();
    coverageBytes_ = 0;
}

}  // namespace velkan
