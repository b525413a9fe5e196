#include "commands/mouse_cursor.h"

namespace velkan {

void forgetCustomCursor(Engine&) {}

}  // namespace velkan
