#pragma once
#include <cstdint>

namespace velkan {

// What a window procedure would receive. Hosts translate their own events into
// these; the core's window procedure turns them into input flags.
enum class EventKind {
    ButtonDown,
    ButtonUp,
    Character,  // `code` is the character (32 Space, 13 Enter, 27 Escape, ...)
    KeyDown,    // keys that produce no character; `code` is a Key
    MouseMove,
    MenuCommand,  // `code` is the menu identifier, e.g. 40019
    TimerTick,    // timer 1, while it runs
    Close,        // the window's close button
    Terminate,    // the system asks the program to end (a signal): no question
    CdEnded,
    MidiEnded,
    ChannelEnded,  // `code` is the sound channel
    MovieEnded,
    Wheel,      // `code` is the notches turned: > 0 away from the player, < 0 towards
    PadButton,  // a gamepad button was pressed; `code` is a PadButton
};

enum class MouseButton { Left, Right };

enum class Key { Up, Down, Left, Right, PageUp, PageDown, Tab, BackTab };

// A game controller's buttons, by their place on the pad; sticks report as the D-pad.
enum class PadButton { A, B, X, Y, Back, Start, LB, RB, LT, RT, Up, Down, Left, Right };

// A position in window-surface coordinates.
struct PointerPosition {
    int x = 0;
    int y = 0;
};

struct HostEvent {
    EventKind kind = EventKind::MouseMove;
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
    int code = 0;
};

}  // namespace velkan
