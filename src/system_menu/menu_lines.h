#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "platform/host_event.h"
#include "waits/choice_state.h"

namespace velkan {

struct Engine;

// A line of the menu the pointer can rest on: its text at a pixel place, in
// its own colour, and the area that counts as on it.
struct MenuLine {
    std::string text;
    int x = 0;
    int y = 0;
    int32_t colour = 0;
    Rect hit;
};

struct MenuLines {
    std::vector<MenuLine> lines;
    int current = -1;  // the line drawn in menuOverColour
};

// A text in the menu's font at a pixel place, over the shaded screen.
void drawMenuText(Engine& engine, std::string_view text, int x, int y, int32_t colour);
// The left edge of a line of `bytes` bytes centred on the screen.
int centredMenuLeft(const Engine& engine, size_t bytes);

void drawMenuLines(Engine& engine, const MenuLines& menu);
// Follows the pointer: the line under it lights up, with menuSounds 3, and
// the one it left goes back to its colour. The last line that holds the
// point wins.
void pointAtMenuLine(Engine& engine, MenuLines& menu, int x, int y);
// Puts the current line back in its colour.
void unlightMenuLine(Engine& engine, const MenuLines& menu);

// Follows the pointer until a mouse button is released, and names it; the
// keyboard's focus moves the pointer, and Enter or Space on the focused line
// is a left release. The click flags choose nothing here.
MouseButton waitForMenuRelease(Engine& engine, MenuLines& menu);

// Plays menuSounds n when the game gave one.
void playMenuSound(Engine& engine, MenuSound sound);

// One pass of the waits inside the lookback and the system menu: the one
// place they sleep, until the next event, which the window procedure
// handles. The event is handed back for the loops that look at its kind
// (mouse moves, button releases).
std::optional<HostEvent> menuWaitPass(Engine& engine);

}  // namespace velkan
