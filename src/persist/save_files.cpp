#include "persist/save_files.h"

#include <sys/stat.h>

#include <ctime>
#include <memory>

#include "engine/text_format.h"
#include "persist/field_stream.h"
#include "persist/loaded_game.h"
#include "persist/persistent_files.h"
#include "persist/save_point.h"
#include "persist/save_state.h"
#include "program/engine.h"
#include "sound/cd_audio.h"
#include "sound/channels.h"
#include "sound/movie.h"
#include "sound/mp3.h"
#include "sound/music.h"
#include "text/text_history.h"

namespace velkan {
namespace {

// Read whole into an engine of its own first, so that a file refused
// changes nothing.
bool savedGameIsPlayable(const Engine& engine, std::span<const uint8_t> bytes) {
    auto scratch = std::make_unique<Engine>(engine.host, engine.gameDir.root());
    FieldStream stream = FieldStream::reader(bytes);
    serializeState(*scratch, stream);
    return loadedStateIsPlayable(*scratch, stream, engine.script.scriptLength);
}

// Nothing that loops goes on into the loaded game, and nothing fades; a
// voice played once on a channel may end.
void stopPlaybackForLoad(Engine& engine) {
    SoundState& sound = engine.sound;
    const int32_t fadeOut = sound.cdFadeOutMs;
    sound.cdFadeOutMs = 0;
    sound.cdLoop = sound.midiLoop = sound.waveLoop = sound.mp3Loop = false;
    stopCd(engine);
    stopMidi(engine);
    stopMp3(engine);
    stopMovie(engine);
    stopWave(engine);
    for (int channel = 0; channel < kSoundChannelCount; ++channel) {
        if (sound.channels[size_t(channel)].loop) stopChannel(engine, channel);
    }
    sound.cdFadeOutMs = fadeOut;
}

}  // namespace

std::string saveFileName(int32_t slot) {
    return formatText(kSaveFileFormat, slot);
}

void writeSaveFile(Engine& engine, int32_t slot) {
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
    stopPlaybackForLoad(engine);
    resetTextHistory(engine.text.history);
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
        if (path && ::stat(path->c_str(), &info) == 0 && ::localtime_r(&info.st_mtime, &local)) {
            entry.used = true;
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
    slots.save = [](Engine& engine, int slot) { writeSaveFile(engine, slot); };
    slots.load = [](Engine& engine, int slot) { return loadSaveFile(engine, slot); };
}

}  // namespace velkan
