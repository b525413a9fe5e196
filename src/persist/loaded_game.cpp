#include "persist/loaded_game.h"

#include "graphics/effects/effects.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/scene/background.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "sound/cd_audio.h"
#include "sound/mp3.h"
#include "sound/music.h"
#include "text/text_window.h"

namespace velkan {
namespace {

// An empty name leaves the picture empty.
void loadNamedPicture(Engine& engine, Picture& picture, const std::string& name) {
    if (name.empty()) {
        releasePicture(picture);
    } else {
        loadPicture(engine, picture, name);
    }
}

// A save with no cursor of its own shows the default ones.
void loadCursors(Engine& engine) {
    WaitState& waits = engine.waits;
    const bool defaults = waits.cursors[0].cursorImage.empty();
    for (size_t n = 0; n < waits.cursors.size(); ++n) {
        if (defaults) {
            waits.cursors[n].cursorImage = kDefaultCursorImages[n];
            loadOptionalPicture(engine, waits.cursorPictures[n], waits.cursors[n].cursorImage);
        } else {
            loadNamedPicture(engine, waits.cursorPictures[n], waits.cursors[n].cursorImage);
        }
    }
}

// The page was empty at the save point; the window shows with its next text.
void emptyPage(Engine& engine) {
    TextState& text = engine.text;
    text.textShown = text.windowLayerOn = false;
    clearTextWindow(engine);
    TextWindow& window = text.window;
    const bool picture = window.windowColour == kWindowPictureColour;
    loadNamedPicture(engine, window.windowPicture, picture ? window.windowImage : std::string());
}

void loadLayerPictures(Engine& engine) {
    // A copy: setting the background replaces the name it is given.
    restoreBackground(engine, std::string(engine.scene.backgroundName));
    for (StandingSlot& slot : engine.scene.standingSlots) {
        loadNamedPicture(engine, slot.picture, slot.name);
    }
    for (Sprite& sprite : engine.sprites.spriteTable) {
        loadNamedPicture(engine, sprite.picture, sprite.name);
        noteSpritePicture(engine, sprite);
    }
    loadNamedPicture(engine, engine.buttons.buttonPicture, engine.buttons.buttonPictureName);
}

// The names are copies: each player forgets the name it had when it starts.
// A wave played once is not started again.
void restartMusic(Engine& engine) {
    const SoundState& sound = engine.sound;
    const int track = sound.currentCdTrack;
    const bool cdLoop = sound.cdLoop, midiLoop = sound.midiLoop, waveLoop = sound.waveLoop;
    const std::string midi = sound.midiName, wave = sound.waveName, mp3 = sound.mp3Name;
    if (track != kNoCdTrack) playCdTrack(engine, track, cdLoop);
    if (!midi.empty()) playMidi(engine, midi, midiLoop);
    if (!wave.empty() && waveLoop) playWave(engine, wave, true);
    if (!mp3.empty()) playMp3(engine, mp3, true);
}

}  // namespace

void redisplayLoadedGame(Engine& engine) {
    loadCursors(engine);
    emptyPage(engine);
    loadLayerPictures(engine);
    restartMusic(engine);
    composeScene(engine);
    runEffect(engine, engine.effects.effectTable[kEffectInstant], std::nullopt);
}

}  // namespace velkan
