/*
 * Turns the script's sound commands into calls on the CD, MIDI, wave, MP3, channel and movie
 * players. Arguments are read from the script before the player is called, and shared helpers
 * serve commands that differ only in looping or in playing at once. Settings such as the fade time
 * go into the sound state, where the players look them up later.
 */
#include "sound/sound_commands.h"

#include <algorithm>
#include <string>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "program/engine.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/movie.h"
#include "sound/music.h"

namespace velkan {
namespace {

// "*" and a track number names a CD track, anything else a MIDI file.
void playMusic(Engine& engine, bool loop) {
    std::string name = readString(engine);
    if (!name.starts_with('*')) {
        playMidi(engine, name, loop);
        return;
    }
    int track = 0;
    for (size_t n = 1; n < name.size() && name[n] >= '0' && name[n] <= '9'; ++n) {
        // The cap keeps a long row of digits from overflowing the int. "*07x" gives 0, then 7, and
        // stops at the x; "*" alone leaves 0, which stops the CD.
        track = std::min(track * 10 + (name[n] - '0'), kMaxCdTrack + 1);
    }
    playCdTrack(engine, track, loop);
}

void playWaveCommand(Engine& engine, bool loop) {
    // Cleared so that a click does not stop the wave started here, as it would after the voice
    // shortcut.
    engine.input.stopWaveOnClick = false;
    std::string name = readString(engine);
    if (name.empty()) {
        stopWave(engine);
    } else {
        playWave(engine, name, loop);
    }
}

// Only the fifty channels exist.
int readChannel(Engine& engine) {
    int32_t channel = readNumber(engine);
    if (channel < 0 || channel >= kSoundChannelCount) {
        reportError(engine, "エラー", "サウンドチャンネルは０から４９までです。");
    }
    return channel;
}

void loadChannelCommand(Engine& engine, bool play, bool loop) {
    int channel = readChannel(engine);
    std::string name = readStringAfterComma(engine);
    // An empty name empties the channel, whatever play and loop say.
    if (name.empty()) {
        stopChannel(engine, channel);
    } else {
        loadChannel(engine, channel, name, play, loop);
    }
}

}  // namespace

void commandCdfadeout(Engine& engine) {
    // A value of 0 or below makes stopCd stop without a fade.
    engine.sound.cdFadeOutMs = readNumber(engine);
}

void commandPlay(Engine& engine) {
    playMusic(engine, true);
}

void commandPlayonce(Engine& engine) {
    playMusic(engine, false);
}

void commandPlaystop(Engine& engine) {
    // Covers the two players that playMusic can start; a wave or an MP3 goes on.
    stopCd(engine);
    stopMidi(engine);
}

void commandStop(Engine& engine) {
    // The mixer channels are left playing, and the CD still fades if a fade time is set.
    stopCd(engine);
    stopMidi(engine);
    stopWave(engine);
    stopMp3(engine);
}

void commandWave(Engine& engine) {
    playWaveCommand(engine, false);
}

void commandWaveloop(Engine& engine) {
    playWaveCommand(engine, true);
}

void commandWavestop(Engine& engine) {
    stopWave(engine);
}

void commandDsound(Engine& engine) {
    initSoundDevice(engine);
}

void commandDwave(Engine& engine) {
    loadChannelCommand(engine, true, false);
}

void commandDwaveload(Engine& engine) {
    // The sound waits in its channel until playChannel is called for it.
    loadChannelCommand(engine, false, false);
}

void commandDwaveloop(Engine& engine) {
    engine.input.stopWaveOnClick = false;
    loadChannelCommand(engine, true, true);
}

void commandDwaveplay(Engine& engine) {
    playChannel(engine, readChannel(engine), false);
}

void commandDwaveplayloop(Engine& engine) {
    playChannel(engine, readChannel(engine), true);
}

void commandDwavestop(Engine& engine) {
    stopChannel(engine, readChannel(engine));
}

void commandModeWaveDemo(Engine& engine) {
    // Stays set once given; no command here clears it.
    engine.sound.waveInSkipMode = true;
}

void commandMp3(Engine& engine) {
    playMp3(engine, readString(engine), false);
}

void commandMp3loop(Engine& engine) {
    playMp3(engine, readString(engine), true);
}

void commandAvi(Engine& engine) {
    // Read in a statement of its own, because C++ does not fix the order in which call arguments
    // are evaluated and the name comes first in the script.
    std::string name = readString(engine);
    bool clickSkips = readNumberAfterComma(engine) != 0;
    playAvi(engine, name, clickSkips);
}

void commandMpegplay(Engine& engine) {
    // The argument is read and dropped so that the script goes on after it; no movie plays.
    readString(engine);
}

}  // namespace velkan
