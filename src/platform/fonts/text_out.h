#pragma once
#include <span>

#include "base/rect.h"
#include "platform/fonts/glyph_renderer.h"
#include "platform/gray_cell.h"

namespace velkan {

// The box a draw from pen x turns black: to the end of the last advance, as
// high as the font.
Rect opaqueBox(int x, int fontHeight, std::span<const RenderedGlyph* const> glyphs);

// Draws glyphs side by side from pen x on the baseline as a Windows text call
// does in opaque mode: the opaque box turns black first, then the ink is laid
// on in white. All of it is clipped to `clip`, a part of the cell. Returns the
// part the ink went on.
Rect drawTextOpaque(GrayCell& cell, int x, int baseline, int fontHeight,
                    std::span<const RenderedGlyph* const> glyphs, const Rect& clip);

}  // namespace velkan
