/*
 * Draws the lines of a menu and runs the pointer and keyboard over them. waitForMenuRelease takes
 * events from menuWaitPass, lets the keyboard focus interpret them and passes pointer moves to
 * pointAtMenuLine, which keeps menu.current on the lit line. Callers read menu.current after the
 * wait returns to learn what was chosen, with -1 for no line.
 */
#include "system_menu/menu_lines.h"

#include "program/engine.h"
#include "program/event_wait.h"
#include "sound/music.h"
#include "waits/choice_text.h"
#include "waits/keyboard_focus.h"

namespace velkan {
namespace {

// The right and bottom edges lie outside, so areas that touch do not share a point.
bool holds(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

void drawLine(Engine& engine, const MenuLine& line, int32_t colour) {
    drawMenuText(engine, line.text, line.x, line.y, colour);
}

}  // namespace

void drawMenuText(Engine& engine, std::string_view text, int x, int y, int32_t colour) {
    ChoicePlace place{true, x, y};
    drawChoiceText(engine, text, place, colour);
}

int centredMenuLeft(const Engine& engine, size_t bytes) {
    // Two bytes make one full-width character, so half the bytes times the pitch is the width and
    // a quarter is half of it. For 20 bytes, a pitch of 24 and a screen of 640 this gives 320 -
    // 120 = 200. A long text can give a negative result, which the callers raise to 1.
    const uint32_t width = uint32_t(bytes) * uint32_t(engine.choices.menuLook.menuPitchX);
    return engine.screen.screenWidth / 2 - int(width >> 2);
}

void drawMenuLines(Engine& engine, const MenuLines& menu) {
    for (const MenuLine& line : menu.lines) drawLine(engine, line, line.colour);
}

void pointAtMenuLine(Engine& engine, MenuLines& menu, int x, int y) {
    int hit = -1;
    for (int i = 0; i < int(menu.lines.size()); ++i) {
        if (holds(menu.lines[size_t(i)].hit, x, y)) hit = i;
    }
    // Moves within the same line stop here, so the sound is not played again and nothing is
    // redrawn.
    if (hit == menu.current) return;
    if (hit >= 0) playMenuSound(engine, kMenuPointed);
    // The old line must be redrawn while menu.current still names it.
    unlightMenuLine(engine, menu);
    menu.current = hit;
    if (hit >= 0) drawLine(engine, menu.lines[size_t(hit)], engine.choices.menuOverColour);
}

void unlightMenuLine(Engine& engine, const MenuLines& menu) {
    // This only redraws and leaves menu.current as it is, so a caller can still read the chosen
    // index afterwards.
    if (menu.current < 0) return;
    const MenuLine& line = menu.lines[size_t(menu.current)];
    drawLine(engine, line, line.colour);
}

MouseButton waitForMenuRelease(Engine& engine, MenuLines& menu) {
    InputState& input = engine.input;
    KeyboardFocus focus(engine);
    std::vector<FocusItem> items;
    for (const MenuLine& line : menu.lines) items.push_back(FocusItem{line.hit, line.text});
    focus.setItems(std::move(items));
    // A line the pointer lit before keeps the focus.
    if (menu.current >= 0) {
        // The focus is built anew for each wait, so it has to be told where the pointer already
        // rests.
        const PointerPosition at = engine.host.pointerPosition();
        focus.pointedAt(at.x, at.y);
    }
    for (;;) {
        auto event = menuWaitPass(engine);
        // A flag left set would keep the next menuWaitPass from sleeping.
        input.leftClickSeen = input.rightClickSeen = false;
        const FocusStep step = focus.follow(event);
        if (step == FocusStep::PointerMoved)
            pointAtMenuLine(engine, menu, input.mouseX, input.mouseY);
        // The line taken is not passed back: in this loop menu.current changes only on
        // PointerMoved steps.
        if (step == FocusStep::Taken) return MouseButton::Left;
        if (event && event->kind == EventKind::ButtonUp) return event->button;
    }
}

void playMenuSound(Engine& engine, MenuSound sound) {
    const std::string& name = engine.choices.menuSounds[size_t(sound)];
    if (!name.empty()) playWave(engine, name, false);
}

// Only the player changes what these waits show (and the animations the
// erase view keeps running, whose moments the pass counts in itself); a
// click already seen is looked at without sleeping.
std::optional<HostEvent> menuWaitPass(Engine& engine) {
    Deadline next(engine.host.clock().nowMs());
    if (engine.input.leftClickSeen || engine.input.rightClickSeen) next.dueNow();
    return waitForNextEvent(engine, next);
}

}  // namespace velkan
