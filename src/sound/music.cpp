/*
 * Plays MIDI, MP3 and a single wave, each with its own name, loop flag, open or playing flag and
 * file copy in the shared sound state. A start first stops the previous sound of its kind, then
 * finds the file, hands its path to the host's audio and takes over the copy, which the matching
 * stop releases. stopAllPlayback adds the CD, the channels and the movie.
 */
#include "sound/music.h"

#include "program/engine.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/movie.h"
#include "sound/sound_files.h"

namespace velkan {
namespace {

constexpr PlayableKind kMidi{kMidiExtension, kConvertedMidi, false};
constexpr PlayableKind kWave{kWaveExtension, kConvertedWave, true};

}  // namespace

void playMidi(Engine& engine, std::string_view name, bool loop) {
    SoundState& sound = engine.sound;
    stopMidi(engine);
    // stopMidi does not touch this flag, so it is cleared here in case no new file starts.
    sound.midiLoop = false;
    if (name.empty()) return;
    // The name stays remembered even when the file is missing or refused; midiLoop is then still
    // false.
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

void playMp3(Engine& engine, std::string_view name, bool loop) {
    SoundState& sound = engine.sound;
    stopMp3(engine);
    sound.mp3Loop = false;
    if (name.empty()) return;
    sound.mp3Name = name;
    auto file = findSoundFile(engine, name);
    if (!file) return;
    if (!engine.host.audio().playMp3(file->path, name, loop)) {
        // stopMp3 returns early while mp3Playing is false, so the copy of a refused file has to be
        // released here.
        releaseCopy(file->copy);
        return;
    }
    sound.mp3Playing = true;
    sound.mp3Copy = std::move(file->copy);
    sound.mp3Loop = loop;
}

void stopMp3(Engine& engine) {
    SoundState& sound = engine.sound;
    if (sound.mp3Name.empty() || !sound.mp3Playing) return;
    sound.mp3Playing = false;
    sound.mp3Loop = false;
    engine.host.audio().stopMp3();
    releaseCopy(sound.mp3Copy);
    sound.mp3Name.clear();
}

void playWave(Engine& engine, std::string_view name, bool loop) {
    SoundState& sound = engine.sound;
    stopWave(engine);
    // The previous wave is already stopped at this point, so a call that is refused here still
    // ends it.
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
    // A looping wave counts as not playing, since a caller waiting for its end would wait for
    // ever.
    return !sound.waveLoop && sound.waveOpen && engine.host.audio().waveIsPlaying();
}

void forgetMusicNames(Engine& engine) {
    SoundState& sound = engine.sound;
    // Only the remembered track and names change; no player is stopped here.
    sound.currentCdTrack = kNoCdTrack;
    sound.midiName.clear();
    sound.waveName.clear();
    sound.mp3Name.clear();
}

void stopAllPlayback(Engine& engine) {
    SoundState& sound = engine.sound;
    int32_t fadeOut = sound.cdFadeOutMs;
    sound.cdFadeOutMs = 0;
    // Cleared before the stops, because cdTrackEnded restarts a track as long as cdLoop is set.
    sound.cdLoop = sound.midiLoop = sound.waveLoop = sound.mp3Loop = false;
    stopCd(engine);
    stopMidi(engine);
    stopWave(engine);
    stopAllChannels(engine);
    stopMp3(engine);
    stopMovie(engine);
    deleteMovieCopy(engine);
    sound.cdFadeOutMs = fadeOut;
}

}  // namespace velkan
