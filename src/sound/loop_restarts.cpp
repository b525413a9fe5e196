#include "sound/loop_restarts.h"

namespace velkan {

void restartStoppedMidiLoop(Engine&) {}  // not built yet

void restartEndedMp3Loop(Engine&) {}  // not built yet

void restartStoppedWaveLoop(Engine&) {}  // not built yet

}  // namespace velkan
