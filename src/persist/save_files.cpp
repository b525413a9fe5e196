#include "persist/save_files.h"

#include <sys/stat.h>

#include <ctime>
#include <memory>

#include "engine/text_format.h"
#include "graphics/effects/effects.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/scene/background.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/sprites.h"
#include "persist/field_stream.h"
#include "persist/persistent_files.h"
#include "persist/save_point.h"
#include "persist/save_state.h"
#include "program/engine.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/movie.h"
#include "sound/music.h"
#include "text/text_history.h"
#include "text/text_window.h"

namespace velkan {
namespace {

// Read whole into an engine of its own first, so that a file refused
// changes nothing.
bool savedGameIsPlayable(const Engine& engine, std::span<const uint8_t> bytes) {
    auto scratch = std::make_unique<Engine>(engine.host, engine.gameDir.root());
    FieldStream stream = FieldStream::reader(bytes);
    serializeState(*scratch, stream);
    // The script length comes from the running engine, because the scratch one is filled from the
    // save alone.
    return loadedStateIsPlayable(*scratch, stream, engine.script.scriptLength);
}

// Nothing that loops goes on into the loaded game, and nothing fades; a
// voice played once on a channel may end.
void stopPlaybackForLoad(Engine& engine) {
    SoundState& sound = engine.sound;
    const int32_t fadeOut = sound.cdFadeOutMs;
    // The fade time is zeroed only while the players are stopped and put back at the end, so the
    // setting itself survives this function.
    sound.cdFadeOutMs = 0;
    sound.cdLoop = sound.midiLoop = sound.waveLoop = sound.mp3Loop = false;
    stopCd(engine);
    stopMidi(engine);
    stopMp3(engine);
    stopMovie(engine);
    stopWave(engine);
    for (int channel = 0; channel < kSoundChannelCount; ++channel) {
        // Channels that do not loop are left to play out.
        if (sound.channels[size_t(channel)].loop) stopChannel(engine, channel);
    }
    sound.cdFadeOutMs = fadeOut;
}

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

// After a saved game was read back: the cursors, the window picture, the
// background, the standing pictures, the sprites and the button picture are
// loaded from their names, the music starts again, and the scene is shown
// at once, on an empty page.
void redisplayLoadedGame(Engine& engine) {
    loadCursors(engine);
    emptyPage(engine);
    loadLayerPictures(engine);
    restartMusic(engine);
    composeScene(engine);
    runEffect(engine, engine.effects.effectTable[kEffectInstant], std::nullopt);
}

}  // namespace

std::string saveFileName(int32_t slot) {
    return formatText(kSaveFileFormat, slot);
}

void writeSaveFile(Engine& engine, int32_t slot) {
    // The result can be dropped, since a failed write has already been reported by
    // writePersistentFile.
    writePersistentFile(engine, saveFileName(slot), savePointImage(engine));
}

bool loadSaveFile(Engine& engine, int32_t slot) {
    const std::string name = saveFileName(slot);
    auto bytes = readPersistentFile(engine, name);
    if (!bytes) return false;
    if (!savedGameIsPlayable(engine, *bytes)) {
        engine.host.messageBox("エラー",
                               formatText("%sは壊れているため、ロードできません。", name.c_str()));
        return false;
    }
    // Has to come before the state is read: stopping works on the current sound state, while
    // redisplayLoadedGame restarts the music from the track and names just loaded.
    stopPlaybackForLoad(engine);
    resetTextHistory(engine.text.history);
    // A new reader, because the bytes must be read again from their start.
    FieldStream stream = FieldStream::reader(*bytes);
    serializeState(engine, stream);
    redisplayLoadedGame(engine);
    return true;
}

namespace {

// Slots 1 to saveSlotCount, each with the local time its file was written.
std::vector<SaveSlot> listSaveSlots(Engine& engine) {
    std::vector<SaveSlot> slots;
    for (int32_t slot = 1; slot <= engine.persist.saveSlotCount; ++slot) {
        SaveSlot entry;
        struct stat info {};
        std::tm local{};
        auto path = findPersistentFile(engine, saveFileName(slot));
        // If the file is not found or its time cannot be had, the entry stays as constructed but
        // is still added, so the entry at index 0 is always slot 1.
        if (path && ::stat(path->c_str(), &info) == 0 && ::localtime_r(&info.st_mtime, &local)) {
            entry.used = true;
            // tm_mon counts from 0, so March, stored as 2, becomes 3.
            entry.saved = SlotTime{local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
        }
        slots.push_back(entry);
    }
    return slots;
}

}  // namespace

void connectSaveSlots(Engine& engine) {
    SaveSlots& slots = engine.menu.saveSlots;
    slots.list = listSaveSlots;
    // The lambdas capture nothing and work on the engine passed in with each call.
    slots.save = [](Engine& engine, int slot) { writeSaveFile(engine, slot); };
    slots.load = [](Engine& engine, int slot) { return loadSaveFile(engine, slot); };
}

}  // namespace velkan
