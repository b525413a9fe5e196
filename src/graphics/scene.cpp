#include "graphics/scene.h"

namespace velkan {

void clearScene(Engine&) {}

}  // namespace velkan
