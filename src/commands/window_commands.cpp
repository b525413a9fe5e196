/*
 * Sets the window title and shows message boxes through the host.
 */
#include "commands/window_commands.h"

#include "engine/readers.h"
#include "program/engine.h"
#include "shell/timer1.h"

namespace velkan {

void commandCaption(Engine& engine) {
    engine.host.setTitle(readString(engine));
}

void commandMesbox(Engine& engine) {
    std::string text = readString(engine);
    std::string title = readStringAfterComma(engine);
    // The earlier state is handed back on resuming, so a timer that was not running is not started
    // by the box.
    bool timerRan = pauseTimer1(engine);
    engine.host.messageBox(title, text);
    resumeTimer1(engine, timerRan);
}

}  // namespace velkan
