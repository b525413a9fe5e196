#pragma once

namespace velkan {

struct Engine;

// The right-click system menu.
void clearSystemMenuEntries(Engine& engine);
void enableSystemMenu(Engine& engine);

// What a wait's right click (action kRightClickAction) or `systemcall` asks
// of the menu; the callers look at rgosubPending and resetRequested after.
inline constexpr int kRightClickAction = -1;
void runSystemMenu(Engine& engine, int action);

}  // namespace velkan
