#pragma once
#include <vector>

#include "text/system_menu_state.h"

namespace velkan {

struct Engine;

// The menu's list of items, centred on the shaded screen: the index of the
// item the player took, or -1 when a right click cancelled it.
int menuChoiceWait(Engine& engine, const std::vector<MenuItem>& items);

}  // namespace velkan
