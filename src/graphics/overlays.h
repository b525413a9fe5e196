#pragma once

namespace velkan {

struct Engine;

// Bars, number displays and the colour filters.
void clearOverlays(Engine& engine);

}  // namespace velkan
