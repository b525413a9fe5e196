#pragma once
#include <string>

namespace velkan {

struct Engine;

enum class SlotMenuMode { Load = 0, Save = 1 };

// The list of save slots with their dates: the chosen slot's index (0 for
// slot 1), or -1 when a right click cancelled. `label` receives the chosen
// line's prefix and number, for the question that follows.
int slotMenu(Engine& engine, SlotMenuMode mode, std::string& label);

// The lines of the list, as the dialog of `systemcall savedlg` shows them.
std::string slotLine(const Engine& engine, int index, int slotCount, bool used,
                     const struct SlotTime& saved);

// The save and load dialog of `systemcall savedlg` and `loaddlg`: the slots
// with their dates in a list; the chosen slot is saved to or loaded from, as
// from the menu's slot list.
void runSaveDialog(Engine& engine, SlotMenuMode mode);

}  // namespace velkan
