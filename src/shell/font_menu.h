#pragma once

namespace velkan {

struct Engine;

// Fills the font menu with the installed faces, "デフォルト" checked.
void enumerateFonts(Engine& engine);

}  // namespace velkan
