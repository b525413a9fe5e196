#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/resource_file.h"
#include "sound/sound_constants.h"

namespace velkan {

// A file a player holds that is deleted when it stops: an archive member's
// copy or a plug-in's conversion.
using HeldCopy = std::optional<ResourceFile>;

struct CdDevice {
    bool open = false;
    bool playing = false;
    bool failed = false;  // for the rest of the run
    bool retried = false;
    int trackCount = 0;
};

struct SoundChannel {
    bool loaded = false;
    bool loop = false;
    bool playRequested = false;
    bool endSignalled = false;  // its end event, set by the window procedure
};

struct SoundState {
    int32_t cdFadeOutMs = kDefaultCdFadeOutMs;
    bool cdFadeDisabled = false;  // "cdfadeoff" in "config.txt"
    bool cdEnabled = true;        // the menu's CD-DA playback
    bool waveEnabled = true;      // the menu's WAVE
    bool waveInSkipMode = false;  // `mode_wave_demo`
    CdDevice cdDevice;

    bool cdLoop = false;
    bool midiLoop = false;
    bool waveLoop = false;
    bool mp3Loop = false;
    int currentCdTrack = kNoCdTrack;
    // The names the script gave, remembered for looping and saves.
    std::string midiName;
    std::string waveName;
    std::string mp3Name;

    bool midiOpen = false;
    HeldCopy midiCopy;
    bool waveOpen = false;
    HeldCopy waveCopy;
    bool mp3Playing = false;
    HeldCopy mp3Copy;

    // "library|extension", lowered, in registration order.
    std::vector<std::string> soundPressPlugins;

    bool channelsOpen = false;
    std::array<SoundChannel, kSoundChannelCount> channels;

    bool movieOpen = false;
    bool paintingSuspended = false;
    HeldCopy movieCopy;
};

}  // namespace velkan
