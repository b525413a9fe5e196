#pragma once

namespace velkan {

struct Engine;

// CD audio, MIDI and wave playback.
void stopCdAudio(Engine& engine);
void stopMidi(Engine& engine);
void stopWave(Engine& engine);
void closeCdDevice(Engine& engine);
void deleteTemporaryMusicFile(Engine& engine);
// No CD track is current and no MIDI, wave or MP3 name is remembered.
void forgetMusicNames(Engine& engine);

}  // namespace velkan
