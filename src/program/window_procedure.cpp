/*
 * Turns host events into input flags and actions. handleNextEvent takes an event from the host,
 * meaning rewrites Escape and most gamepad buttons as the ordinary input they stand for, and
 * windowProcedure acts on the result. Clicks are recorded as flags and positions in InputState,
 * whereas closing throws ProgramEnd, which unwinds whatever is running up to runProgram.
 * executeScript also calls windowProcedure directly to deliver a close signal.
 */
#include "program/window_procedure.h"

#include "engine/program_exit.h"
#include "program/engine.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/menu_ids.h"
#include "shell/timer1.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "speech/story_speech.h"

namespace velkan {
namespace {

constexpr int kEscape = 27;
constexpr int kSelfVoicingKey = 'v';
constexpr int kSelfVoicingShiftKey = 'V';

// MouseMove updates only mouseX and mouseY, so clickX and clickY stay where the last stored button
// event put them.
void storePosition(InputState& input, const HostEvent& event) {
    input.mouseX = input.clickX = event.x;
    input.mouseY = input.clickY = event.y;
}

// A release while skipping or in automatic mode only ends those modes.
bool endsSkipOrAuto(InputState& input) {
    if (!input.autoMode && !input.skipMode) return false;
    input.autoMode = input.skipMode = false;
    return true;
}

void buttonUp(Engine& engine, const HostEvent& event) {
    InputState& input = engine.input;
    // Returns before any flag is set, so the release that ends skipping does not also count as a
    // click, and a voice waiting for a click plays on.
    if (endsSkipOrAuto(input)) return;
    if (event.button == MouseButton::Right) {
        input.rightClickSeen = true;
        storePosition(input, event);
        return;
    }
    input.leftClickSeen = true;
    // Set when the dispatcher plays a voice file. A right release has already returned above and
    // leaves the voice playing; clearing the flag keeps later clicks from stopping other waves.
    if (input.stopWaveOnClick) {
        stopWave(engine);
        input.stopWaveOnClick = false;
    }
    storePosition(input, event);
}

// Nothing after a call to this runs: runProgram catches ProgramEnd, keeps status 0 and shuts down.
[[noreturn]] void endRun(Engine& engine) {
    engine.input.skipMode = engine.input.autoMode = engine.input.autoClick = false;
    throw ProgramEnd{};
}

void confirmClose(Engine& engine) {
    // Timer 1 is paused while the question is open. timerRan remembers its earlier state, so that
    // answering no does not start a timer that was not running.
    bool timerRan = pauseTimer1(engine);
    if (!engine.host.askYesNo("終了確認", "終了しますか？")) {
        resumeTimer1(engine, timerRan);
        return;
    }
    endRun(engine);
}

// Escape and pad buttons bring no usable coordinates, so the click is placed where the pointer is
// now.
HostEvent rightRelease(Engine& engine) {
    const PointerPosition at = engine.host.pointerPosition();
    return HostEvent{EventKind::ButtonUp, MouseButton::Right, at.x, at.y, 0};
}

// windowProcedure has no case for KeyDown beyond noting it in lastEvent; the key reaches the
// waiting code as the event handleNextEvent returns. `button` is read only for ButtonUp, so Left
// here makes no click.
HostEvent keyDown(Key key) {
    return HostEvent{EventKind::KeyDown, MouseButton::Left, 0, 0, int(key)};
}

HostEvent character(int code) {
    return HostEvent{EventKind::Character, MouseButton::Left, 0, 0, code};
}

// Only an item the menu bar holds can be chosen, as with the mouse: `game`
// takes automatic mode away from a game that does not allow it.
HostEvent menuItem(Engine& engine, int identifier, const HostEvent& otherwise) {
    // Without the item the pad event comes back unchanged, and windowProcedure lets it fall
    // through to its default case.
    if (!findMenuCommand(engine.shell.menuBar, identifier)) return otherwise;
    return HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, identifier};
}

HostEvent padButtonMeaning(Engine& engine, const HostEvent& event) {
    switch (PadButton(event.code)) {
        case PadButton::Up:
            return keyDown(Key::Up);
        case PadButton::Down:
            return keyDown(Key::Down);
        case PadButton::Left:
            return keyDown(Key::Left);
        case PadButton::Right:
            return keyDown(Key::Right);
        case PadButton::A:
            // windowProcedure counts Enter as a left click, so A clicks without moving the stored
            // click position.
            return character(kEnter);
        case PadButton::B:
        case PadButton::Start:
            return rightRelease(engine);
        case PadButton::Y:
        case PadButton::LB:
            return keyDown(Key::PageUp);
        case PadButton::RB:
            return keyDown(Key::PageDown);
        case PadButton::RT:
            return menuItem(engine, kMenuSkip, event);
        case PadButton::LT:
            return menuItem(engine, kMenuAutoMode, event);
        case PadButton::Back:
            return character(kSelfVoicingKey);
        case PadButton::X:
            break;
    }
    return event;
}

// Escape is the right click at the pointer.
HostEvent meaning(Engine& engine, const HostEvent& event) {
    if (event.kind == EventKind::PadButton) return padButtonMeaning(engine, event);
    if (event.kind == EventKind::Character && event.code == kEscape) return rightRelease(engine);
    return event;
}

}  // namespace

void windowProcedure(Engine& engine, const HostEvent& event) {
    InputState& input = engine.input;
    // From handleNextEvent this is the translated kind: Escape, code 27, is recorded as ButtonUp,
    // not as Character.
    input.lastEvent = event.kind;
    switch (event.kind) {
        case EventKind::Character:
            // For a character mouseX holds the code, not a coordinate: Enter leaves 13 there.
            // lastEvent tells which of the two it is.
            input.mouseX = event.code;
            if (event.code == kSpace || event.code == kEnter) input.leftClickSeen = true;
            if (event.code == kSelfVoicingKey || event.code == kSelfVoicingShiftKey)
                toggleSelfVoicing(engine);
            break;
        case EventKind::MouseMove:
            input.mouseX = event.x;
            input.mouseY = event.y;
            followPointerForMenuBar(engine, event.y);
            break;
        case EventKind::ButtonDown:
            storePosition(input, event);
            break;
        case EventKind::ButtonUp:
            buttonUp(engine, event);
            break;
        case EventKind::Close:
            confirmClose(engine);
            break;
        case EventKind::Terminate:
            // Needs no break, since endRun never returns.
            endRun(engine);
        case EventKind::MenuCommand:
            runMenuCommand(engine, event.code);
            break;
        case EventKind::CdEnded:
            cdTrackEnded(engine);
            break;
        case EventKind::ChannelEnded:
            channelEnded(engine, event.code);
            break;
        default:
            break;
    }
}

void pumpMessage(Engine& engine) {
    engine.host.clock().sleepMs(0);
    handleNextEvent(engine);
}

std::optional<HostEvent> handleNextEvent(Engine& engine) {
    std::optional<HostEvent> event = engine.host.pumpOne();
    if (!event) return std::nullopt;
    *event = meaning(engine, *event);
    windowProcedure(engine, *event);
    // Callers get the translated event, so the pad's Up arrives as KeyDown with Key::Up.
    return event;
}

}  // namespace velkan
