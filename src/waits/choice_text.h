#pragma once
#include <cstdint>
#include <string_view>

namespace velkan {

struct Engine;

// Where a choice text starts: a cell of the text window, or a pixel of the
// screen. A text drawn at cells leaves the place where the next one starts.
struct ChoicePlace {
    bool inPixels = false;
    int32_t x = 0;
    int32_t y = 0;
};

// Types a choice text at once in the colour, with the system menu's font
// while it runs, else the text window's; into the text layers, not the
// history. Only whole cells inside the window (the screen, for the menu) are
// drawn. Returns the cells counted, at most the window's columns.
int drawChoiceText(Engine& engine, std::string_view text, ChoicePlace& place, int32_t colour);

// The system menu's background: the scene without the text window, shaded
// with the menu colour, shown at once.
void showMenuScreen(Engine& engine);

}  // namespace velkan
