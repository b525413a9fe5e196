#include "sound/music.h"

#include "engine/engine.h"

namespace velkan {

void stopCdAudio(Engine&) {}  // not built yet

void stopMidi(Engine&) {}  // not built yet

void playWave(Engine& engine, std::string_view name, bool loop) {
    stopWave(engine);
    if (name.empty()) return;
    engine.sound.waveName = name;
    engine.sound.waveLoop = loop;
    engine.sound.waveRequests.emplace_back(name);
}

void stopWave(Engine& engine) {
    engine.sound.waveLoop = false;
    engine.sound.waveName.clear();
}

bool waveIsPlaying(const Engine&) {
    return false;
}

void closeCdDevice(Engine&) {}  // not built yet

void deleteTemporaryMusicFile(Engine&) {}  // not built yet

void forgetMusicNames(Engine& engine) {
    SoundState& sound = engine.sound;
    sound.currentCdTrack = kNoCdTrack;
    sound.midiName.clear();
    sound.waveName.clear();
    sound.mp3Name.clear();
}

}  // namespace velkan
