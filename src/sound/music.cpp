#include "sound/music.h"

#include "engine/engine.h"

namespace velkan {

void stopCdAudio(Engine&) {}

void stopMidi(Engine&) {}

void stopWave(Engine&) {}

void closeCdDevice(Engine&) {}

void deleteTemporaryMusicFile(Engine&) {}

void forgetMusicNames(Engine& engine) {
    SoundState& sound = engine.sound;
    sound.currentCdTrack = kNoCdTrack;
    sound.midiName.clear();
    sound.waveName.clear();
    sound.mp3Name.clear();
}

}  // namespace velkan
