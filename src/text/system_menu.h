#pragma once

namespace velkan {

struct Engine;

// The right-click system menu.
void clearSystemMenuEntries(Engine& engine);
void enableSystemMenu(Engine& engine);

}  // namespace velkan
