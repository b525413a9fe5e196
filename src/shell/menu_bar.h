#pragma once
#include <string>
#include <vector>

#include "platform/menu_model.h"
#include "platform/ui_texts.h"

namespace velkan {

struct Engine;

// The menu bar as the window is created with it, in the player's language.
MenuBar initialMenuBar(UiLanguage language);
// Shows the bar the engine keeps: the window is created with the menu.
void showMenuBar(Engine& engine);

// Check marks move by identifier; an identifier no longer in the bar is
// passed over.
void checkMenuItem(Engine& engine, int identifier, bool checked);
void moveMenuCheck(Engine& engine, int from, int to);
// Removes the command with this identifier from wherever it stands.
void removeMenuItem(Engine& engine, int identifier);
// Removes the bar entry at this position among those present now.
void removeMenuBarEntry(Engine& engine, int position);
// The font popup's items before its default item: one per face, numbered from 0.
void setFontItems(Engine& engine, const std::vector<std::string>& faces);

// Fills the font menu with the installed faces, the default item checked.
void enumerateFonts(Engine& engine);

}  // namespace velkan
