#include "text/buttons.h"

namespace velkan {

void loadButtonCursors(Engine&) {}

void forgetButtons(Engine&) {}

}  // namespace velkan
