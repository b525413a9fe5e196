#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sound/sound_state.h"

namespace velkan {

struct Engine;

// A file a player is about to open, and the copy to delete once it is done.
struct SoundFile {
    std::string path;
    HeldCopy copy;
};

// The loose file, or an archive member's copy. A name found nowhere ends the
// run with the load error, or gives none under `noloaderror`.
std::optional<SoundFile> findSoundFile(Engine& engine, std::string_view name);

// What a player opens itself; a file of another kind goes through the sound
// plug-in for its extension into `convertedName` in tempDir.
struct PlayableKind {
    std::string_view extension;
    std::string_view convertedName;
    bool extensionLowered;  // the wave player's rule; the MIDI player keeps the case
};
// The file found and, when needed, converted. None when nothing is to play:
// a converter that cannot be loaded, or a missing file or converter under
// `noloaderror` (without it they end the run).
std::optional<SoundFile> findPlayableFile(Engine& engine, std::string_view name,
                                          const PlayableKind& kind);

// Deletes the copy, if one is held, and forgets it.
void releaseCopy(HeldCopy& copy);

// `soundpressplgin` "library|extension".
void commandSoundpressplgin(Engine& engine);

}  // namespace velkan
