#pragma once
#include <string>
#include <vector>

namespace velkan {

// The menu bar as the core keeps it; a host shows exactly this. Captions are
// Shift-JIS. Font items have identifiers from 0 up, so a popup says so.
struct MenuEntry {
    bool popup = false;
    int identifier = 0;  // commands only
    std::string caption;
    bool checked = false;
    std::vector<MenuEntry> items;  // popups only
};

using MenuBar = std::vector<MenuEntry>;

// The command with this identifier anywhere in the bar, or null.
inline const MenuEntry* findMenuCommand(const std::vector<MenuEntry>& entries, int identifier) {
    for (const MenuEntry& entry : entries) {
        if (!entry.popup && entry.identifier == identifier) return &entry;
        if (const MenuEntry* found = findMenuCommand(entry.items, identifier)) return found;
    }
    return nullptr;
}

}  // namespace velkan
