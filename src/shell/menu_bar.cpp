/*
 * Keeps the menu bar as a tree in engine.shell.menuBar, where popups hold items and commands carry
 * identifiers. Functions that change the tree edit it first and then pass the whole of it to the
 * host through showMenuBar. Commands are searched for by identifier, because entries can be
 * removed during a run and positions then shift. The default font item marks the font popup and is
 * the anchor the face items are placed around.
 */
#include "shell/menu_bar.h"

#include <algorithm>

#include "program/engine.h"

namespace velkan {
namespace {

MenuEntry* findCommand(std::vector<MenuEntry>& entries, int identifier) {
    // The cast only gives back the write access that the caller's own list already has.
    return const_cast<MenuEntry*>(findMenuCommand(entries, identifier));
}

bool eraseCommand(std::vector<MenuEntry>& entries, int identifier) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // Popups carry identifier 0, the same as the first font item, so they must be ruled out
        // before the comparison.
        if (!it->popup && it->identifier == identifier) {
            // Erasing invalidates the iterator, so the search has to return at once.
            entries.erase(it);
            return true;
        }
        if (eraseCommand(it->items, identifier)) return true;
    }
    return false;
}

// The popup that holds the fonts' default item, wherever killmenu left it.
std::vector<MenuEntry>* fontPopupItems(MenuBar& bar) {
    // Only popups standing directly in the bar are looked at, not nested ones.
    for (MenuEntry& entry : bar) {
        if (!entry.popup) continue;
        for (const MenuEntry& item : entry.items) {
            if (!item.popup && item.identifier == kMenuDefaultFont) return &entry.items;
        }
    }
    return nullptr;
}

}  // namespace

// The default font item starts unchecked; enumerateFonts gives it its mark.
MenuBar initialMenuBar(UiLanguage language) {
    auto text = [language](UiText key) { return std::string(uiText(key, language)); };
    auto command = [&text](int identifier, UiText key, bool checked = false) {
        return MenuEntry{false, identifier, text(key), checked, {}};
    };
    auto popup = [&text](UiText key, std::vector<MenuEntry> items) {
        return MenuEntry{true, 0, text(key), false, std::move(items)};
    };
    return {
        popup(UiText::ScreenMenu, {command(kMenuFullScreen, UiText::FullScreen),
                                   command(kMenuWindow, UiText::Window, true)}),
        popup(UiText::FontMenu, {command(kMenuDefaultFont, UiText::Default)}),
        popup(UiText::StyleMenu, {command(kMenuDefaultStyle, UiText::Default, true),
                                  command(kMenuOnePage, UiText::OnePage)}),
        popup(UiText::SpeedMenu, {command(kMenuSpeedSlow, UiText::Slow),
                                  command(kMenuSpeedNormal, UiText::Normal, true),
                                  command(kMenuSpeedFast, UiText::Fast)}),
        popup(UiText::WaveMenu,
              {command(kMenuWaveOn, UiText::On, true), command(kMenuWaveOff, UiText::Off)}),
        command(kMenuSkip, UiText::SkipToChoice),
        command(kMenuAutoMode, UiText::AutoMode),
        popup(UiText::CdMenu, {command(kMenuCdDrive, UiText::CdDrive),
                               popup(UiText::CdPlayback, {command(kMenuCdOn, UiText::On, true),
                                                          command(kMenuCdOff, UiText::Off)})}),
        command(kMenuVersion, UiText::Version),
        command(kMenuExit, UiText::Exit),
    };
}

void showMenuBar(Engine& engine) {
    engine.host.setMenuBar(engine.shell.menuBar);
}

void checkMenuItem(Engine& engine, int identifier, bool checked) {
    MenuEntry* item = findCommand(engine.shell.menuBar, identifier);
    // An item already in the wanted state costs no call to the host.
    if (!item || item->checked == checked) return;
    item->checked = checked;
    showMenuBar(engine);
}

// With `from` equal to `to`, the mark is taken off and put back, so the item ends up checked.
void moveMenuCheck(Engine& engine, int from, int to) {
    checkMenuItem(engine, from, false);
    checkMenuItem(engine, to, true);
}

void removeMenuItem(Engine& engine, int identifier) {
    if (eraseCommand(engine.shell.menuBar, identifier)) showMenuBar(engine);
}

// Later entries move up: once position 1 is removed, the entry that stood at 2 is at 1 for the
// next call.
void removeMenuBarEntry(Engine& engine, int position) {
    MenuBar& bar = engine.shell.menuBar;
    if (position < 0 || size_t(position) >= bar.size()) return;
    bar.erase(bar.begin() + position);
    showMenuBar(engine);
}

void setFontItems(Engine& engine, const std::vector<std::string>& faces) {
    std::vector<MenuEntry>* items = fontPopupItems(engine.shell.menuBar);
    if (!items) return;
    // The default item is known to be in this popup, so at least one item survives and end() - 1
    // below is valid.
    std::erase_if(*items,
                  [](const MenuEntry& item) { return item.identifier != kMenuDefaultFont; });
    int identifier = 0;
    for (const std::string& face : faces) {
        if (identifier >= kFontItemLimit) break;
        // Inserting before the last item keeps the faces in order: A and B give A (0), B (1), then
        // the default item.
        items->insert(items->end() - 1, MenuEntry{false, identifier++, face, false, {}});
    }
    showMenuBar(engine);
}

// A full restart lists the faces again: the earlier pass's items go, and the
// new ones take the same identifiers.
void enumerateFonts(Engine& engine) {
    std::vector<std::string> faces = engine.host.glyphRasteriser().monospaceJapaneseFaces();
    if (faces.size() > size_t(kFontItemLimit)) faces.resize(kFontItemLimit);
    // fontNames[i] is the face of menu item i, so this list and the items must come from the same
    // shortened list.
    engine.shell.fontNames = faces;
    setFontItems(engine, faces);
    engine.shell.currentFontItem = kMenuDefaultFont;
    // The earlier font items went with their marks, so only the default item needs setting.
    checkMenuItem(engine, kMenuDefaultFont, true);
}

}  // namespace velkan
