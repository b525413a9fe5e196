#pragma once

#include "base/rect.h"

namespace velkan {

struct Engine;

// Bars, number displays and the colour filters.
void clearOverlays(Engine& engine);
// The negative and monochrome filters over an area of sceneBuffer.
void applyFilters(Engine& engine, const Rect& area);
// The bars, then the number displays.
void drawOverlays(Engine& engine, const Rect& area);

}  // namespace velkan
