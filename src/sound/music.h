#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// CD audio, MIDI and wave playback.
// Not built yet: does nothing.
void stopCdAudio(Engine& engine);
// Not built yet: does nothing.
void stopMidi(Engine& engine);
// Plays a wave file once or looping, after stopping the one playing. Until
// there is a sound device this only remembers what it would play.
void playWave(Engine& engine, std::string_view name, bool loop);
void stopWave(Engine& engine);
// A wave played once is still sounding; no device answers yet, so none is.
bool waveIsPlaying(const Engine& engine);
// Not built yet: does nothing.
void closeCdDevice(Engine& engine);
// Not built yet: does nothing.
void deleteTemporaryMusicFile(Engine& engine);
// No CD track is current and no MIDI, wave or MP3 name is remembered.
void forgetMusicNames(Engine& engine);

}  // namespace velkan
