#pragma once

namespace velkan {

struct Engine;

// The right-click system menu: its entries, mode, titles and look at every
// initialisation pass, its switch at every reset.
void clearSystemMenuEntries(Engine& engine);
void enableSystemMenu(Engine& engine);

// What a wait's right click (action kRightClickAction) or `systemcall` asks
// of the menu; the callers look at rgosubPending, resetRequested, gameLoaded
// and rightClickMode after.
inline constexpr int kRightClickAction = -1;
void runSystemMenu(Engine& engine, int action);

// The lookback from a click wait, where the game lets the right click open
// it: `rlookback`, or a menu that holds the lookback.
void openLookbackAsRightClickMay(Engine& engine);

}  // namespace velkan
