/*
 * Starts and stops the host's timer 1 and mirrors its state in the shell, so that a pause can hand
 * its caller the flag the matching resume needs.
 */
#include "shell/timer1.h"

#include "program/engine.h"

namespace velkan {

void startTimer1(Engine& engine) {
    engine.shell.timer1Running = true;
    engine.host.setTimer1Running(true);
}

void stopTimer1(Engine& engine) {
    engine.shell.timer1Running = false;
    engine.host.setTimer1Running(false);
}

bool pauseTimer1(Engine& engine) {
    bool wasRunning = engine.shell.timer1Running;
    if (wasRunning) stopTimer1(engine);
    return wasRunning;
}

void resumeTimer1(Engine& engine, bool wasRunning) {
    if (wasRunning) startTimer1(engine);
}

}  // namespace velkan
