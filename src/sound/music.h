#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// MIDI and MP3 music and the single wave. A player asked to loop restarts
// its sound at the end by itself.

// An empty name only stops the MIDI playing.
void playMidi(Engine& engine, std::string_view name, bool loop);
void stopMidi(Engine& engine);
// MP3 music, once or looping; an empty name only stops the one playing.
void playMp3(Engine& engine, std::string_view name, bool loop);
void stopMp3(Engine& engine);
// Plays a wave file once or looping, after stopping the one playing; nothing
// plays with the menu's WAVE off, or in skip mode before `mode_wave_demo`.
void playWave(Engine& engine, std::string_view name, bool loop);
void stopWave(Engine& engine);
// A wave played once is still sounding.
bool waveIsPlaying(Engine& engine);
// No CD track is current and no MIDI, wave or MP3 name is remembered.
void forgetMusicNames(Engine& engine);

// Everything that plays stops at once, without a fade, and nothing loops.
void stopAllPlayback(Engine& engine);

}  // namespace velkan
