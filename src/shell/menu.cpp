#include "shell/menu.h"

namespace velkan {

void enumerateFonts(Engine&) {}  // not built yet

void startTimer1(Engine&) {}  // not built yet

}  // namespace velkan
