/*
 * Plays one MP3 at a time through the host's audio, keeping its name, flags and file copy in the
 * sound state. The copy is held until stopMp3 releases it.
 */
#include "sound/mp3.h"

#include "program/engine.h"
#include "sound/sound_files.h"

namespace velkan {

void playMp3(Engine& engine, std::string_view name, bool loop) {
    SoundState& sound = engine.sound;
    stopMp3(engine);
    sound.mp3Loop = false;
    if (name.empty()) return;
    sound.mp3Name = name;
    auto file = findSoundFile(engine, name);
    if (!file) return;
    if (!engine.host.audio().playMp3(file->path, name, loop)) {
        // mp3Playing is still false here, so stopMp3 would not release this copy.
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

}  // namespace velkan
