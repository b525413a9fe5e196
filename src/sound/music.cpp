#include "sound/music.h"

#include "program/engine.h"
#include "sound/sound_files.h"

namespace velkan {
namespace {

constexpr PlayableKind kMidi{kMidiExtension, kConvertedMidi, false};
constexpr PlayableKind kWave{kWaveExtension, kConvertedWave, true};

}  // namespace

void playMidi(Engine& engine, std::string_view name, bool loop) {
    SoundState& sound = engine.sound;
    stopMidi(engine);
    sound.midiLoop = false;
    if (name.empty()) return;
    sound.midiName = name;
    auto file = findPlayableFile(engine, name, kMidi);
    if (!file) return;
    if (!engine.host.audio().playMidi(file->path, name, loop)) {
        releaseCopy(file->copy);
        return;
    }
    sound.midiOpen = true;
    sound.midiCopy = std::move(file->copy);
    sound.midiLoop = loop;
}

void stopMidi(Engine& engine) {
    SoundState& sound = engine.sound;
    if (sound.midiOpen) engine.host.audio().stopMidi();
    sound.midiOpen = false;
    releaseCopy(sound.midiCopy);
    sound.midiName.clear();
}

void playWave(Engine& engine, std::string_view name, bool loop) {
    SoundState& sound = engine.sound;
    stopWave(engine);
    if (name.empty() || !sound.waveEnabled) return;
    if (engine.input.skipMode && !sound.waveInSkipMode) return;
    auto file = findPlayableFile(engine, name, kWave);
    if (!file) return;
    sound.waveName = name;
    sound.waveLoop = loop;
    engine.host.audio().playWave(file->path, name, loop);
    sound.waveOpen = true;
    sound.waveCopy = std::move(file->copy);
}

void stopWave(Engine& engine) {
    SoundState& sound = engine.sound;
    sound.waveLoop = false;
    if (sound.waveOpen) engine.host.audio().stopWave();
    sound.waveOpen = false;
    releaseCopy(sound.waveCopy);
    sound.waveName.clear();
}

bool waveIsPlaying(Engine& engine) {
    const SoundState& sound = engine.sound;
    return !sound.waveLoop && sound.waveOpen && engine.host.audio().waveIsPlaying();
}

void forgetMusicNames(Engine& engine) {
    SoundState& sound = engine.sound;
    sound.currentCdTrack = kNoCdTrack;
    sound.midiName.clear();
    sound.waveName.clear();
    sound.mp3Name.clear();
}

}  // namespace velkan
