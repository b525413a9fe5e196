/*
 * Leaves the scene untouched: the layer's drawing function does nothing.
 */
#include "text/text_window_layer.h"

namespace velkan {

void drawTextWindowLayer(Engine&, const Rect&) {}

}  // namespace velkan
