#include "shell/menu.h"

namespace velkan {

void enumerateFonts(Engine&) {}

void startTimer1(Engine&) {}

}  // namespace velkan
