#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace velkan {

// What a player learns from a sound or movie file before playing it, so a
// run without a device still ends each sound when it would end.

// The playing time of a WAV, Ogg, FLAC or MP3 file; none when it is none of
// them.
std::optional<uint64_t> soundLengthMs(const std::string& path);
// A CD track's playing time; none when it is no sound or lasts no time,
// which a looping track would repeat at once, again and again.
std::optional<uint64_t> trackLengthMs(const std::string& path);

// A WAV file's whole "fmt " chunk and its sound data, found by walking its
// RIFF chunks; none without both.
struct WaveFile {
    static constexpr size_t kFormatLength = 16;  // the fields every format has
    std::vector<uint8_t> format;
    std::vector<uint8_t> data;
};
std::optional<WaveFile> readWaveFile(const std::string& path);
// The fields of a "fmt " chunk of at least WaveFile::kFormatLength bytes.
WaveFormat waveFormatOf(const std::vector<uint8_t>& chunk);
// The format's tag; an extensible format's, its sub-format's.
uint16_t formatKind(const WaveFormat& format);
// How long `bytes` of sound data in this format play: a block of ADPCM holds
// many samples.
uint64_t waveDataMs(const WaveFormat& format, uint64_t bytes);

// The standard MIDI file to give the synthesiser (an RMID file's inner one);
// none when it is broken or ends as soon as it starts.
std::optional<std::vector<uint8_t>> readMidiFile(const std::string& path);

struct MovieFacts {
    uint64_t lengthMs = 0;
    bool hasVideo = false;
};
// None when the file is no AVI, MPEG program stream or MP4 movie.
std::optional<MovieFacts> readMovieFacts(const std::string& path);

}  // namespace velkan
