#pragma once

namespace velkan {

struct Engine;

// Timer 1's look at looping music: what has stopped starts again.
// Not built yet: does nothing.
void restartStoppedMidiLoop(Engine& engine);
// Not built yet: does nothing.
void restartEndedMp3Loop(Engine& engine);
// Not built yet: does nothing.
void restartStoppedWaveLoop(Engine& engine);

}  // namespace velkan
