#include "graphics/sprites.h"

namespace velkan {

void clearSprites(Engine&) {}

}  // namespace velkan
