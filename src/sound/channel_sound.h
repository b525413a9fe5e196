#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace velkan {

// A WAV file as a channel holds it: its format, and a buffer as long as the
// file plus the padding, the sound data at its start and silence after.
struct ChannelSound {
    WaveFormat format;
    std::vector<uint8_t> buffer;
};

// None when the file cannot be read or has no "fmt " or "data" chunk.
std::optional<ChannelSound> readChannelSound(const std::string& path);

}  // namespace velkan
