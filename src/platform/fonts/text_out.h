#pragma once
#include <span>

#include "graphics/picture.h"
#include "graphics/rect.h"
#include "platform/fonts/glyph_renderer.h"

namespace velkan {

// Draws glyphs side by side from pen x on the baseline as a Windows text call
// does in opaque mode: the box from x to the end of the last advance, as high
// as the font, turns black first, then the ink is laid on in white. All of it
// is clipped to the 24-bit picture. Returns the part the ink went on.
Rect drawTextOpaque(Picture& picture, int x, int baseline, int fontHeight,
                    std::span<const RenderedGlyph* const> glyphs);

}  // namespace velkan
