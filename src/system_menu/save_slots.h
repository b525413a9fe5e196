#pragma once
#include <functional>
#include <vector>

#include "text/text_constants.h"

namespace velkan {

struct Engine;

// When a slot's game was saved, in local time.
struct SlotTime {
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
};

struct SaveSlot {
    bool used = false;
    SlotTime saved;
};

// Where the menu's slot lists meet the save files; slots count from 1. The
// menu only chooses: what a slot holds and how a game is written and read
// back belong to the save files, which plug in here (unplugged, every slot
// is empty and saving or loading does nothing). `load` is false when the
// file was refused and the game goes on as it was.
struct SaveSlots {
    std::function<std::vector<SaveSlot>(Engine&)> list = [](Engine&) {
        return std::vector<SaveSlot>(kDefaultSaveSlotCount);
    };
    std::function<void(Engine&, int slot)> save = [](Engine&, int) {};
    std::function<bool(Engine&, int slot)> load = [](Engine&, int) { return false; };
};

}  // namespace velkan
