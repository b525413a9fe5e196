#include "text/click_wait.h"

namespace velkan {

void loadClickWaitCursors(Engine&) {}

}  // namespace velkan
