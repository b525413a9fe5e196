#pragma once
#include <cstdint>
#include <string_view>

namespace velkan {

inline constexpr int kNoCdTrack = -1;
// Set just before a looping track is played again, so that it is not taken
// for the track already playing.
inline constexpr int kRestartingCdTrack = 9999;
inline constexpr int kMaxCdTrack = 99;
inline constexpr int32_t kDefaultCdFadeOutMs = 1000;
inline constexpr int kFullVolume = 100;  // also the number of fade steps

inline constexpr int kSoundChannelCount = 50;
// Silence after a channel's sound, also heard between its repetitions.
inline constexpr uint32_t kChannelPaddingBytes = 100;
// The automatic-mode wait gives a playing voice this long to end per pass.
inline constexpr uint32_t kVoiceEndWaitMs = 10;

inline constexpr size_t kMaxSoundPressPlugins = 50;
inline constexpr const char* kSoundPressEntry = "expand";

inline constexpr std::string_view kMidiExtension = "mid";
inline constexpr std::string_view kWaveExtension = "wav";
inline constexpr std::string_view kConvertedMidi = "Velktmp.mid";
inline constexpr std::string_view kConvertedWave = "Velktmp.wav";

}  // namespace velkan
