#include "commands/mouse_cursor.h"

namespace velkan {

void forgetCustomCursor(Engine&) {}  // not built yet

}  // namespace velkan
