#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace velkan {

// What a player learns from a sound or movie file before playing it, so a
// run without a device still ends each sound when it would end.

// The playing time of a WAV, Ogg, FLAC or MP3 file; none when it is none of
// them.
std::optional<uint64_t> soundLengthMs(const std::string& path);
bool isMidiFile(const std::string& path);

struct MovieFacts {
    uint64_t lengthMs = 0;
    bool hasVideo = false;
};
// None when the file is no AVI movie.
std::optional<MovieFacts> readMovieFacts(const std::string& path);

}  // namespace velkan
