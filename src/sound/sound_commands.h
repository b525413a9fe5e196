/*
 * Declares the handlers of the script's sound commands, which read their own arguments from the
 * engine's script position and return nothing.
 */
#pragma once

namespace velkan {

struct Engine;

// Music and wave playback
void commandCdfadeout(Engine& engine);
void commandPlay(Engine& engine);
void commandPlayonce(Engine& engine);
// Stops the CD and MIDI only.
void commandPlaystop(Engine& engine);
// Also stops the wave and MP3, but not the channels.
void commandStop(Engine& engine);
void commandWave(Engine& engine);
void commandWaveloop(Engine& engine);
void commandWavestop(Engine& engine);
// Sound channels
void commandDsound(Engine& engine);
void commandDwave(Engine& engine);
// Loads without playing; a dwaveplay command starts it.
void commandDwaveload(Engine& engine);
void commandDwaveloop(Engine& engine);
void commandDwaveplay(Engine& engine);
void commandDwaveplayloop(Engine& engine);
void commandDwavestop(Engine& engine);
void commandModeWaveDemo(Engine& engine);
// MP3
void commandMp3(Engine& engine);
void commandMp3loop(Engine& engine);
// Movies
void commandAvi(Engine& engine);
void commandMpegplay(Engine& engine);

}  // namespace velkan
