#pragma once

#include "system_menu/slot_menu.h"

namespace velkan {

struct Engine;

// The save and load dialog of `systemcall savedlg` and `loaddlg`: the slots
// with their dates in a list; the chosen slot is saved to or loaded from, as
// from the menu's slot list.
void runSaveDialog(Engine& engine, SlotMenuMode mode);

}  // namespace velkan
