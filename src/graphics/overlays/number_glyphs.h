#pragma once
#include <string_view>

#include "base/rect.h"
#include "graphics/overlays/overlay_state.h"

namespace velkan {

struct Engine;

// Draws the digits of a number display into sceneBuffer with their top-left
// corner at its position, in its font size and colour, inside the area.
void drawNumberGlyphs(Engine& engine, std::string_view digits, const NumberDisplay& number,
                      const Rect& area);

}  // namespace velkan
