#pragma once
#include <cstddef>
#include <unordered_map>

#include "platform/fonts/glyph_renderer.h"
#include "platform/fonts/sjis_characters.h"

namespace velkan {

// Glyphs rendered once, by face, size, weight and character: a cached glyph
// is the very coverage the renderer gave, so the cache never changes pixels.
class GlyphCache {
  public:
    GlyphCache(GlyphRenderer& renderer, SjisDecoder& decoder)
        : renderer_(renderer), decoder_(decoder) {}

    // Stays valid until the next `trim`.
    const RenderedGlyph& glyph(const GlyphStyle& style, SjisCode code);

    // Empties the cache once it has outgrown its budget; called before a cell
    // is drawn, so the glyphs fetched for one cell stay valid together.
    void trim();

  private:
    struct Key {
        GlyphStyle style;
        SjisCode code;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    GlyphRenderer& renderer_;
    SjisDecoder& decoder_;
    std::unordered_map<Key, RenderedGlyph, KeyHash> glyphs_;
    size_t coverageBytes_ = 0;
};

}  // namespace velkan
