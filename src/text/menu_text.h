#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkan {

struct Engine;

// The screen the menu draws on: the scene without the text window, shaded
// with menuColour, shown at once.
void shadeMenuScreen(Engine& engine);

// Draws a text with the menu's font at pixel (x, y), cell after cell without
// wrapping, over the shaded screen (shaded first if this menu has not been).
// A cell is drawn again over what the shaded screen holds there, so a line
// can be redrawn in another colour.
void drawMenuText(Engine& engine, std::string_view text, int x, int y, int32_t colour);

// The left edge of a line of `bytes` bytes centred on the screen.
int centredMenuLeft(const Engine& engine, size_t bytes);

}  // namespace velkan
