#include "program/window_procedure.h"

#include "engine/program_exit.h"
#include "program/engine.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/timer1.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "speech/story_speech.h"

namespace velkan {
namespace {

constexpr int kSpace = 32;
constexpr int kEnter = 13;
constexpr int kSelfVoicingKey = 'v';
constexpr int kSelfVoicingShiftKey = 'V';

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
    if (endsSkipOrAuto(input)) return;
    if (event.button == MouseButton::Right) {
        input.rightClickSeen = true;
        storePosition(input, event);
        return;
    }
    input.leftClickSeen = true;
    if (input.stopWaveOnClick) {
        stopWave(engine);
        input.stopWaveOnClick = false;
    }
    storePosition(input, event);
}

[[noreturn]] void endRun(Engine& engine) {
    engine.input.skipMode = engine.input.autoMode = engine.input.autoClick = false;
    throw ProgramEnd{};
}

void confirmClose(Engine& engine) {
    bool timerRan = pauseTimer1(engine);
    if (!engine.host.askYesNo("終了確認", "終了しますか？")) {
        resumeTimer1(engine, timerRan);
        return;
    }
    endRun(engine);
}

}  // namespace

void windowProcedure(Engine& engine, const HostEvent& event) {
    InputState& input = engine.input;
    input.lastEvent = event.kind;
    switch (event.kind) {
        case EventKind::Character:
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
    if (auto event = engine.host.pumpOne()) windowProcedure(engine, *event);
}

}  // namespace velkan
