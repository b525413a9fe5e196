#include "graphics/overlays.h"

namespace velkan {

void clearOverlays(Engine&) {}

}  // namespace velkan
