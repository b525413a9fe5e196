/*
 * Lets the player pick a save slot in a dialog of the host, then saves to it or loads from it. The
 * slot list is read once and turned into display lines and matching flags for what can be chosen.
 */
#include "system_menu/save_dialog.h"

#include "program/engine.h"
#include "system_menu/save_slots.h"

namespace velkan {

void runSaveDialog(Engine& engine, SlotMenuMode mode) {
    const bool save = mode == SlotMenuMode::Save;
    const std::vector<SaveSlot> slots = engine.menu.saveSlots.list(engine);
    SlotDialogRequest request;
    request.caption = save ? "セーブメニュー" : "ロードメニュー";
    request.okText = save ? "セーブ" : "ロード";
    for (size_t i = 0; i < slots.size(); ++i) {
        request.lines.push_back(
            slotLine(engine, int(i), int(slots.size()), slots[i].used, slots[i].saved));
        // Any slot can be saved to, but only a used one can be loaded.
        request.choosable.push_back(save || slots[i].used);
    }
    const std::optional<int> line = engine.host.slotDialog(request);
    if (!line) return;
    if (save) {
        // The dialog counts lines from 0, the save files count slots from 1.
        engine.menu.saveSlots.save(engine, *line + 1);
        return;
    }
    engine.exec.gameLoaded = engine.menu.saveSlots.load(engine, *line + 1);
}

}  // namespace velkan
