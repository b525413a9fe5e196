/*
 * Empty bodies: calling these clears, filters and draws nothing.
 */
#include "graphics/overlays.h"

namespace velkan {

void clearOverlays(Engine&) {}

void applyFilters(Engine&, const Rect&) {}

void drawOverlays(Engine&, const Rect&) {}

}  // namespace velkan
