#include "text/buttons.h"

namespace velkan {

void loadButtonCursors(Engine&) {}  // not built yet

void forgetButtons(Engine&) {}  // not built yet

}  // namespace velkan
