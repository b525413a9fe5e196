/*
 * Works out playing times and basic movie facts from file headers, without decoding sound or
 * pictures. Each public function loads the whole file into memory, recognises the container by its
 * leading tags and hands the bytes to that format's reader. A file that cannot be opened reads as
 * empty, matches no tag and ends as none or false.
 */
#include "platform/sound_files.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace velkan {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A tag that would run past the end is no match, so callers may probe offsets without checking the
// size first.
bool startsWith(const Bytes& bytes, size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + long(at),
                      [](char a, uint8_t b) { return uint8_t(a) == b; });
}

// No bounds check here: the caller makes sure that four bytes exist from `at`.
uint32_t le32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint64_t le64(const Bytes& b, size_t at) {
    return le32(b, at) | uint64_t(le32(b, at + 4)) << 32;
}

// A rate of 0, as when no codec header was found, gives 0 ms instead of a division by zero.
uint64_t millis(uint64_t samples, uint64_t rate) {
    return rate ? samples * 1000 / rate : 0;
}

// RIFF chunks of a form, each as its offset and length; a chunk that runs
// past the end is cut there.
template <typename Visit>
void forEachChunk(const Bytes& b, size_t from, size_t end, Visit visit) {
    for (size_t at = from; at + 8 <= end;) {
        size_t length = std::min<size_t>(le32(b, at + 4), end - at - 8);
        if (visit(at, length)) return;
        // Chunks are padded to an even length that the length field leaves out: a 5-byte chunk
        // moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + length + (length & 1);
    }
}

std::optional<uint64_t> waveLength(const Bytes& b) {
    uint32_t bytesPerSecond = 0;
    std::optional<uint64_t> length;
    forEachChunk(b, 12, b.size(), [&](size_t at, size_t size) {
        // The byte rate is at byte 8 of the chunk's contents, after the 8-byte chunk header. A
        // data chunk met before it is passed over, since its time cannot be worked out yet.
        if (startsWith(b, at, "fmt ") && size >= 16) bytesPerSecond = le32(b, at + 16);
        if (startsWith(b, at, "data") && bytesPerSecond) {
            length = uint64_t(size) * 1000 / bytesPerSecond;
            return true;
        }
        return false;
    });
    return length;
}

std::optional<uint64_t> oggLength(const Bytes& b) {
    uint64_t rate = 0;
    for (size_t at = 0; at + 16 <= b.size() && !rate; ++at) {
        // The sample rate follows the 7-byte tag, a 4-byte version and a channel byte, hence 12.
        if (startsWith(b, at, "\x01vorbis")) rate = le32(b, at + 12);
        // Opus positions count 48 kHz samples whatever the rate of the source was.
        if (startsWith(b, at, "OpusHead")) rate = 48000;
    }
    // Searching backwards finds the last page first. Its 64-bit position at byte 6 is the running
    // sample count; 96000 at 48 kHz gives 2000 ms. The start 14 bytes before the end keeps that
    // field inside the file.
    for (size_t at = b.size() >= 14 ? b.size() - 14 : 0; at > 0; --at) {
        if (startsWith(b, at, "OggS")) return millis(le64(b, at + 6), rate);
    }
    return std::nullopt;
}

std::optional<uint64_t> flacLength(const Bytes& b) {
    if (b.size() < 8 + 18) return std::nullopt;
    const uint8_t* info = b.data() + 8;
    // The rate is 20 bits and the sample count 36, so both share bytes with their neighbours.
    // Bytes 0A C4 4x give 0xAC44, or 44100.
    uint64_t rate = uint64_t(info[10]) << 12 | uint64_t(info[11]) << 4 | info[12] >> 4;
    uint64_t samples = uint64_t(info[13] & 0x0F) << 32 | uint64_t(info[14]) << 24 |
                       uint64_t(info[15]) << 16 | uint64_t(info[16]) << 8 | info[17];
    return millis(samples, rate);
}

// Layer III frames, walked one by one after any ID3v2 tag.
std::optional<uint64_t> mp3Length(const Bytes& b) {
    static constexpr std::array<int, 16> kMpeg1Kbps = {0,   32,  40,  48,  56,  64,  80,  96,
                                                       112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<int, 16> kMpeg2Kbps = {0,  8,  16, 24,  32,  40,  48,  56,
                                                       64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
    size_t at = 0;
    if (startsWith(b, 0, "ID3") && b.size() >= 10) {
        // The tag size holds 7 bits per byte and leaves out the 10-byte header: 0, 0, 2, 1 means
        // 257, so frames are looked for from byte 267.
        at = 10 + (size_t(b[6] & 0x7F) << 21 | size_t(b[7] & 0x7F) << 14 |
                   size_t(b[8] & 0x7F) << 7 | size_t(b[9] & 0x7F));
    }
    uint64_t micros = 0;
    int frames = 0;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            // Before the first frame, stray bytes are skipped; after it, bytes without a sync
            // mark, such as a trailing tag, end the count.
            if (frames) break;
            ++at;
            continue;
        }
        int version = (b[at + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        int layer = (b[at + 1] >> 1) & 3;    // 1 is layer III
        int bitrateIndex = b[at + 2] >> 4;
        int rateIndex = (b[at + 2] >> 2) & 3;
        if (version == 1 || layer != 1 || rateIndex == 3) break;
        bool mpeg1 = version == 3;
        int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[size_t(bitrateIndex)];
        int rate = kRates[size_t(rateIndex)] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        // Bitrate indexes 0 and 15 give no frame length; going on with a length of 0 would loop
        // here for good.
        if (kbps == 0) break;
        int samples = mpeg1 ? 1152 : 576;
        // At 128 kbps and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes, or 418 with the
        // padding bit set.
        size_t length = size_t(samples / 8 * kbps * 1000 / rate + ((b[at + 2] >> 1) & 1));
        // Summed in microseconds because a frame is no whole number of milliseconds: 1152 samples
        // at 44100 Hz last 26122.
        micros += uint64_t(samples) * 1000000 / uint64_t(rate);
        ++frames;
        at += length;
    }
    if (!frames) return std::nullopt;
    return micros / 1000;
}

}  // namespace

std::optional<uint64_t> soundLengthMs(const std::string& path) {
    Bytes b = readAll(path);
    if (startsWith(b, 0, "RIFF") && startsWith(b, 8, "WAVE")) return waveLength(b);
    if (startsWith(b, 0, "OggS")) return oggLength(b);
    if (startsWith(b, 0, "fLaC")) return flacLength(b);
    return mp3Length(b);
}

bool isMidiFile(const std::string& path) {
    Bytes b = readAll(path);
    return startsWith(b, 0, "MThd") || (startsWith(b, 0, "RIFF") && startsWith(b, 8, "RMID"));
}

std::optional<MovieFacts> readMovieFacts(const std::string& path) {
    Bytes b = readAll(path);
    if (!startsWith(b, 0, "RIFF") || !startsWith(b, 8, "AVI ")) return std::nullopt;
    MovieFacts facts;
    bool headerSeen = false;
    // The headers sit inside nested lists, so every byte offset is tried instead of walking the
    // chunks. The 28 bytes cover the furthest field read, the frame count at byte 24.
    for (size_t at = 12; at + 28 <= b.size(); ++at) {
        if (!headerSeen && startsWith(b, at, "avih")) {
            // Microseconds per frame times frames: 40000 * 250 / 1000 is 10000 ms. The product is
            // taken in 64 bits, as it can exceed 32.
            facts.lengthMs = uint64_t(le32(b, at + 8)) * le32(b, at + 24) / 1000;
            headerSeen = true;
        }
        if (startsWith(b, at, "strh") && startsWith(b, at + 8, "vids")) facts.hasVideo = true;
    }
    if (!headerSeen) return std::nullopt;
    return facts;
}

}  // namespace velkan
