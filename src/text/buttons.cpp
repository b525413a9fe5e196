#include "text/buttons.h"

namespace velkan {

void forgetButtons(Engine&) {}  // not built yet

}  // namespace velkan
