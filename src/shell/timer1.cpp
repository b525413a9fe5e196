#include "shell/timer1.h"

#include "engine/engine.h"
#include "sound/loop_restarts.h"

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

// Each kind of looping music is looked after on every tick: an MP3 still
// playing does not keep a looping wave from starting again.
void timer1Tick(Engine& engine) {
    if (engine.sound.midiLoop) restartStoppedMidiLoop(engine);
    if (engine.sound.mp3Loop) restartEndedMp3Loop(engine);
    if (engine.sound.waveLoop) restartStoppedWaveLoop(engine);
}

}  // namespace velkan
