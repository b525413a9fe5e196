#include "text/system_menu.h"

namespace velkan {

void clearSystemMenuEntries(Engine&) {}

void enableSystemMenu(Engine&) {}

void runSystemMenu(Engine&, int) {}

}  // namespace velkan
