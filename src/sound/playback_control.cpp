/*
 * Runs the stop of each player in turn, with the CD fade time at 0 so that stopCd does not block,
 * and then puts the script's fade time back.
 */
#include "sound/playback_control.h"

#include "program/engine.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/movie.h"
#include "sound/mp3.h"
#include "sound/music.h"

namespace velkan {

void stopAllPlayback(Engine& engine) {
    SoundState& sound = engine.sound;
    int32_t fadeOut = sound.cdFadeOutMs;
    sound.cdFadeOutMs = 0;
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
