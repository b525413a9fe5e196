#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velkan {

inline constexpr int kNoCdTrack = -1;
inline constexpr int32_t kDefaultCdFadeOutMs = 1000;

struct SoundState {
    int32_t cdFadeOutMs = kDefaultCdFadeOutMs;
    bool cdLoop = false;
    bool midiLoop = false;
    bool waveLoop = false;
    bool mp3Loop = false;
    int currentCdTrack = kNoCdTrack;
    std::string midiName;  // remembered for looping and saves
    std::string waveName;
    std::string mp3Name;
    // Every wave playWave was asked for, in order, while there is no sound device.
    std::vector<std::string> waveRequests;
};

}  // namespace velkan
