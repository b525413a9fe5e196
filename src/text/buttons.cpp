#include "text/buttons.h"

namespace velkan {

void loadButtonCursors(Engine&) {}

}  // namespace velkan
