/*
 * Works out playing times and video presence, and checks sound contents, from headers and event
 * structure, decoding no audio or picture. The public readers that take a path load the whole file
 * into memory through readAll or another reader, then choose a parser by the tags at its start.
 * WAV passes through waveSpans, waveFormatOf and waveDataMs, MIDI through playsForSomeTime and
 * MidiTrack, and movies through one facts function per container. Times are whole milliseconds,
 * rounded down. An empty optional means the file was not usable, which callers must tell apart
 * from a length of zero.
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

// A file that cannot be opened gives an empty vector; the format checks then fail on it and the
// public readers return none, with no separate error path.
Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size test comes first, so a tag that would run past the end is simply no match. Scanning
// loops rely on this to probe close to the end of the buffer.
bool startsWith(const Bytes& bytes, size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + long(at),
                      [](char a, uint8_t b) { return uint8_t(a) == b; });
}

// None of these integer readers checks bounds; the caller must know the bytes are there. Each byte
// is widened before its shift, since a byte of 0x80 or more shifted by 24 as an int would not fit.
uint32_t le32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint16_t le16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Returns 32 bits rather than 16 so that be32 can shift the upper half by 16 without a cast.
uint32_t be16(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 8 | b[at + 1];
}

uint32_t be32(const Bytes& b, size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}

uint64_t le64(const Bytes& b, size_t at) {
    return le32(b, at) | uint64_t(le32(b, at + 4)) << 32;
}

// Multiplies before dividing to keep the fraction of a second: 66150 samples at 44100 give 1500
// ms, not 1000. A rate of zero gives zero instead of a division fault.
uint64_t millis(uint64_t samples, uint64_t rate) {
    return rate ? samples * 1000 / rate : 0;
}

// RIFF chunks of a form, each as its offset and length; a chunk that runs
// past the end is cut there.
template <typename Visit>
void forEachChunk(const Bytes& b, size_t from, size_t end, Visit visit) {
    // The visitor gets the offset of the chunk's eight-byte header, so its contents start at `at +
    // 8`; returning true ends the walk.
    for (size_t at = from; at + 8 <= end;) {
        // This cut guarantees that `at + 8 + length` never passes `end`, which is what lets
        // visitors slice the contents without checking again.
        size_t length = std::min<size_t>(le32(b, at + 4), end - at - 8);
        if (visit(at, length)) return;
        // Chunks are padded to an even length that the length field leaves out: one of 5 bytes at
        // offset 12 puts the next at 12 + 8 + 5 + 1 = 26.
        at += 8 + length + (length & 1);
    }
}

struct Span {
    size_t at = 0;
    size_t length = 0;
};

struct WaveSpans {
    Span format;
    Span data;
    std::optional<uint32_t> samples;  // a "fact" chunk's count, for compressed kinds
};

// The first "fmt " and the first "data" chunk after it.
std::optional<WaveSpans> waveSpans(const Bytes& b) {
    if (!startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WAVE")) return std::nullopt;
    std::optional<Span> format;
    std::optional<Span> data;
    std::optional<uint32_t> samples;
    forEachChunk(b, 12, b.size(), [&](size_t at, size_t length) {
        // A format chunk shorter than the fixed fields is passed over, because waveFormatOf reads
        // all sixteen bytes unchecked.
        if (!format && startsWith(b, at, "fmt ") && length >= WaveFile::kFormatLength) {
            format = Span{at + 8, length};
        } else if (startsWith(b, at, "fact") && length >= 4) {
            samples = le32(b, at + 8);
        } else if (format && startsWith(b, at, "data")) {
            data = Span{at + 8, length};
        }
        // The walk stops at the sound data, so a "fact" chunk counts only when it comes before it.
        return data.has_value();
    });
    // Data is accepted only once a format is known, so testing data alone makes both dereferences
    // below valid.
    if (!data) return std::nullopt;
    return WaveSpans{*format, *data, samples};
}

constexpr uint16_t kMsAdpcm = 2;
constexpr uint16_t kImaAdpcm = 0x11;

bool isAdpcm(const WaveFormat& format) {
    return format.formatTag == kMsAdpcm || format.formatTag == kImaAdpcm;
}

// The samples an ADPCM block holds, as the format says or as its layout
// gives: a header per channel holding the first samples, then two samples a
// byte.
uint64_t samplesPerBlock(const WaveFormat& format) {
    constexpr size_t kSamplesPerBlockAt = 2;  // after the extension's size
    const auto& extension = format.extension;
    if (extension.size() >= kSamplesPerBlockAt + 2) {
        // A stored count of zero falls through to the layout calculation.
        if (uint16_t count = le16(extension, kSamplesPerBlockAt)) return count;
    }
    bool ms = format.formatTag == kMsAdpcm;
    size_t header = size_t(ms ? 7 : 4) * format.channels;
    // A block with no room beyond its headers would make the subtraction below wrap around, and
    // zero channels would divide by zero.
    if (format.channels == 0 || format.blockAlign <= header) return 1;
    // For one channel and 256-byte blocks, kind 2 gives (256 - 7) * 2 + 2 = 500 samples and the
    // IMA kind (256 - 4) * 2 + 1 = 505.
    return (format.blockAlign - header) * 2 / format.channels + (ms ? 2 : 1);
}

std::optional<uint64_t> waveLength(const Bytes& b) {
    auto spans = waveSpans(b);
    if (!spans) return std::nullopt;
    Bytes chunk(b.begin() + long(spans->format.at),
                b.begin() + long(spans->format.at + spans->format.length));
    WaveFormat format = waveFormatOf(chunk);
    // Applies to ADPCM as well, although its length does not use this field: a header with zero
    // here gives no length.
    if (!format.bytesPerSecond) return std::nullopt;
    uint64_t whole = waveDataMs(format, spans->data.length);
    // The last block's samples that are no sound, which only the count says.
    if (isAdpcm(format) && spans->samples) {
        return std::min(whole, millis(*spans->samples, format.samplesPerSecond));
    }
    return whole;
}

// The last page's position counts the samples; Opus counts the ones its
// encoder put before the sound too.
std::optional<uint64_t> oggLength(const Bytes& b) {
    constexpr uint64_t kOpusRate = 48000;
    constexpr size_t kPreSkipAt = 10;
    uint64_t rate = 0;
    uint64_t preSkip = 0;
    for (size_t at = 0; at + 16 <= b.size() && !rate; ++at) {
        // The rate follows the seven-byte tag, a four-byte version and a one-byte channel count,
        // hence offset 12. The scan goes on until a nonzero rate turns up; if none does, millis
        // makes the length zero.
        if (startsWith(b, at, "\x01vorbis")) rate = le32(b, at + 12);
        if (startsWith(b, at, "OpusHead")) {
            rate = kOpusRate;
            preSkip = le16(b, at + kPreSkipAt);
        }
    }
    // Searches backwards for the last page. Starting 14 bytes from the end leaves room for the
    // page's tag, its two one-byte fields and the eight-byte position read below.
    for (size_t at = b.size() >= 14 ? b.size() - 14 : 0; at > 0; --at) {
        if (!startsWith(b, at, "OggS")) continue;
        uint64_t samples = le64(b, at + 6);
        // The min keeps the unsigned subtraction from wrapping when the position is smaller than
        // the pre-skip. With a pre-skip of 312, position 480312 leaves 480000 samples, or 10000
        // ms.
        return millis(samples - std::min(samples, preSkip), rate);
    }
    return std::nullopt;
}

std::optional<uint64_t> flacLength(const Bytes& b) {
    if (b.size() < 8 + 18) return std::nullopt;
    // The stream information comes first in a FLAC file, after the four-byte tag and a four-byte
    // block header.
    const uint8_t* info = b.data() + 8;
    // The rate is 20 bits wide and ends in the middle of a byte: 0x0A, 0xC4 and an upper nibble of
    // 4 make 0xAC44, which is 44100. The sample count is the 36 bits from the low nibble of
    // info[13] on; a count of zero, which FLAC uses for unknown, yields a length of zero.
    uint64_t rate = uint64_t(info[10]) << 12 | uint64_t(info[11]) << 4 | info[12] >> 4;
    uint64_t samples = uint64_t(info[13] & 0x0F) << 32 | uint64_t(info[14]) << 24 |
                       uint64_t(info[15]) << 16 | uint64_t(info[16]) << 8 | info[17];
    return millis(samples, rate);
}

// A standard MIDI file is read event by event: one cut short, with an event
// the file format has no room for, or ending as soon as it starts would make
// the synthesiser end a looping piece at once, again and again.
class MidiTrack {
public:
    MidiTrack(const Bytes& b, size_t at, size_t end) : b_(b), at_(at), end_(end) {}

    // The track's length in ticks; none when it is broken.
    std::optional<uint64_t> ticks() {
        uint64_t ticks = 0;
        while (at_ < end_) {
            auto delta = quantity();
            if (!delta || at_ >= end_) return std::nullopt;
            ticks += *delta;
            uint8_t status = b_[at_];
            // A byte below 0x80 here is already the first data byte of an event that reuses the
            // last channel status. It is therefore left unread for channelData, and is an error
            // when no channel event has come before.
            if (status & 0x80) {
                ++at_;
            } else if (!running_) {
                return std::nullopt;
            } else {
                status = running_;
            }
            if (status == kMeta) {
                if (at_ >= end_) return std::nullopt;
                bool endOfTrack = b_[at_++] == kEndOfTrack;
                if (!skipQuantity()) return std::nullopt;
                // Returns only after the event's own length has been skipped, so an end marker
                // that is itself cut short still counts as broken.
                if (endOfTrack) return ticks;
            } else if (status == kSysEx || status == kSysExContinued) {
                if (!skipQuantity()) return std::nullopt;
            } else if (status < kSysEx) {
                // Only channel events set the running status; meta and system-exclusive events
                // leave it as it was.
                running_ = status;
                if (!channelData(status)) return std::nullopt;
            } else {
                // What remains is 0xF1 to 0xF6 and 0xF8 to 0xFE, which have no place in a MIDI
                // file.
                return std::nullopt;
            }
        }
        return std::nullopt;  // no end of track
    }

private:
    static constexpr uint8_t kMeta = 0xFF;
    static constexpr uint8_t kEndOfTrack = 0x2F;
    static constexpr uint8_t kSysEx = 0xF0;
    static constexpr uint8_t kSysExContinued = 0xF7;
    static constexpr uint8_t kProgramChange = 0xC0;
    static constexpr uint8_t kChannelPressure = 0xD0;

    std::optional<uint64_t> quantity() {
        uint64_t value = 0;
        // Seven bits a byte, the top bit meaning that more follow: 0x81 0x48 is 1 * 128 + 72 =
        // 200. A fourth byte that still asks for more makes the quantity invalid.
        for (int n = 0; n < 4 && at_ < end_; ++n) {
            uint8_t byte = b_[at_++];
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80)) return value;
        }
        return std::nullopt;
    }

    bool skipQuantity() {
        auto length = quantity();
        // at_ never passes end_, so the subtraction cannot wrap and the comparison also catches
        // huge lengths.
        if (!length || *length > end_ - at_) return false;
        at_ += *length;
        return true;
    }

    bool channelData(uint8_t status) {
        uint8_t kind = status & 0xF0;
        size_t count = kind == kProgramChange || kind == kChannelPressure ? 1 : 2;
        for (size_t n = 0; n < count; ++n) {
            // A data byte with its top bit set is really a status byte, so the event before it is
            // missing data.
            if (at_ >= end_ || (b_[at_++] & 0x80)) return false;
        }
        return true;
    }

    // Held by reference: the buffer must outlive the track reader.
    const Bytes& b_;
    size_t at_;
    size_t end_;
    uint8_t running_ = 0;
};

bool playsForSomeTime(const Bytes& b) {
    constexpr size_t kHeaderLength = 14;
    // The size is tested before be32 reads the header length; that length may exceed six, and the
    // first chunk is then looked for further on.
    if (!startsWith(b, 0, "MThd") || b.size() < kHeaderLength || be32(b, 4) < 6) return false;
    size_t declaredTracks = be16(b, 10);
    // A zero time division would leave ticks without a duration.
    if (declaredTracks == 0 || be16(b, 12) == 0) return false;
    size_t tracks = 0;
    uint64_t longest = 0;
    bool broken = false;
    for (size_t at = 8 + be32(b, 4); at + 8 <= b.size() && !broken;) {
        size_t length = be32(b, at + 4);
        // Unlike a RIFF chunk, one that runs past the end is not cut but condemns the file.
        if (length > b.size() - at - 8) return false;
        if (startsWith(b, at, "MTrk")) {
            auto ticks = MidiTrack(b, at + 8, at + 8 + length).ticks();
            broken = !ticks;
            longest = std::max(longest, ticks.value_or(0));
            ++tracks;
        }
        at += 8 + length;
    }
    // Finding more tracks than declared is accepted, fewer is not. One track longer than zero
    // ticks is enough, so a tempo track of no length does no harm.
    return !broken && tracks >= declaredTracks && longest > 0;
}

// The encoder's first frame (Xing, Info or VBRI) describes the stream and
// holds no sound. LAME's tag in a Xing or Info frame counts the samples the
// encoder added before and after the sound.
struct EncoderInfo {
    uint64_t addedSamples = 0;
};

// None means the first frame is ordinary sound. An EncoderInfo with zero added samples means the
// frame must still be left out of the count, but tells nothing about padding.
std::optional<EncoderInfo> encoderInfo(const Bytes& b, size_t frame, bool mpeg1) {
    constexpr int kMono = 3;
    constexpr size_t kDelayAt = 21;  // in LAME's tag, after its name and levels
    bool mono = (b[frame + 3] >> 6) == kMono;
    // The tag sits after the four-byte frame header and the side information, whose size depends
    // on version and channel mode; for MPEG-1 stereo that is offset 36. VBRI is at offset 36 in
    // every mode.
    size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    size_t tag = frame + 4 + sideInfo;
    if (startsWith(b, frame + 4 + 32, "VBRI")) return EncoderInfo{};
    if (!startsWith(b, tag, "Xing") && !startsWith(b, tag, "Info")) return std::nullopt;
    if (tag + 8 > b.size()) return EncoderInfo{};
    uint32_t fields = be32(b, tag + 4);
    // Each of the low four flag bits adds an optional field before the encoder's tag. With all
    // four set it starts 8 + 4 + 4 + 100 + 4 = 120 bytes after the Xing or Info tag.
    size_t lame = tag + 8 + (fields & 1 ? 4 : 0) + (fields & 2 ? 4 : 0) + (fields & 4 ? 100 : 0) +
                  (fields & 8 ? 4 : 0);
    bool named =
        startsWith(b, lame, "LAME") || startsWith(b, lame, "Lavf") || startsWith(b, lame, "Lavc");
    if (!named || lame + kDelayAt + 3 > b.size()) return EncoderInfo{};
    // Two 12-bit numbers share three bytes: 0x24 0x05 0x40 is a delay of 0x240 = 576 and a padding
    // of 0x540 = 1344, together 1920 samples.
    uint32_t delay = uint32_t(b[lame + kDelayAt]) << 4 | b[lame + kDelayAt + 1] >> 4;
    uint32_t padding = uint32_t(b[lame + kDelayAt + 1] & 0x0F) << 8 | b[lame + kDelayAt + 2];
    return EncoderInfo{delay + padding};
}

// Layer III frames, walked one by one after any ID3v2 tag.
std::optional<uint64_t> mp3Length(const Bytes& b) {
    static constexpr std::array<int, 16> kMpeg1Kbps = {0,   32,  40,  48,  56,  64,  80,  96,
                                                       112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<int, 16> kMpeg2Kbps = {0,  8,  16, 24,  32,  40,  48,  56,
                                                       64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
    constexpr uint8_t kFooter = 0x10;
    size_t at = 0;
    if (startsWith(b, 0, "ID3") && b.size() >= 10) {
        // The tag's size has seven bits a byte and leaves out its ten-byte header and the optional
        // footer: size bytes 0, 0, 2, 1 mean 257, so the frames start at 267.
        at = 10 + (b[5] & kFooter ? 10 : 0) +
             (size_t(b[6] & 0x7F) << 21 | size_t(b[7] & 0x7F) << 14 | size_t(b[8] & 0x7F) << 7 |
              size_t(b[9] & 0x7F));
    }
    uint64_t sound = 0;  // samples, at the stream's one rate
    uint64_t added = 0;
    uint64_t streamRate = 0;
    int frames = 0;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            // Stray bytes are skipped only before the first frame. After it, anything that is no
            // frame, such as a tag at the end, finishes the count.
            if (frames) break;
            ++at;
            continue;
        }
        int version = (b[at + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        int layer = (b[at + 1] >> 1) & 3;    // 1 is layer III
        int bitrateIndex = b[at + 2] >> 4;
        int rateIndex = (b[at + 2] >> 2) & 3;
        // Reserved values and other layers end the walk. Before any frame this leaves the count at
        // zero, so such a file is reported as no MP3.
        if (version == 1 || layer != 1 || rateIndex == 3) break;
        bool mpeg1 = version == 3;
        int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[size_t(bitrateIndex)];
        int rate = kRates[size_t(rateIndex)] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        // Zero stands for both the free-format index and the invalid one; neither gives a frame
        // length to step by.
        if (kbps == 0) break;
        int samples = mpeg1 ? 1152 : 576;
        // An MPEG-1 frame of 128 kbps at 44100 Hz is 144 * 128000 / 44100 = 417 bytes, or 418 with
        // the padding bit. The tables never give zero here, so the walk always advances.
        size_t length = size_t(samples / 8 * kbps * 1000 / rate + ((b[at + 2] >> 1) & 1));
        auto info = frames ? std::nullopt : encoderInfo(b, at, mpeg1);
        if (info) {
            added = info->addedSamples;
        } else {
            sound += uint64_t(samples);
        }
        streamRate = uint64_t(rate);
        ++frames;
        at += length;
    }
    if (!frames) return std::nullopt;
    return millis(sound - std::min(sound, added), streamRate);
}

std::optional<MovieFacts> aviFacts(const Bytes& b) {
    MovieFacts facts;
    bool headerSeen = false;
    // Looks at every offset instead of walking the nested lists; 28 bytes must remain for the
    // frame count read at offset 24.
    for (size_t at = 12; at + 28 <= b.size(); ++at) {
        if (!headerSeen && startsWith(b, at, "avih")) {
            // Microseconds per frame times frames: 40000 * 250 / 1000 = 10000 ms.
            facts.lengthMs = uint64_t(le32(b, at + 8)) * le32(b, at + 24) / 1000;
            headerSeen = true;
        }
        if (startsWith(b, at, "strh") && startsWith(b, at + 8, "vids")) facts.hasVideo = true;
    }
    if (!headerSeen) return std::nullopt;
    return facts;
}

// MP4 boxes, walked into the movie's and its tracks' containers: the movie
// header gives the length, a handler of kind "vide" a video track.
void readMp4Boxes(const Bytes& b, size_t from, size_t end, MovieFacts& facts, bool& headerSeen,
                  int depth = 0) {
    constexpr int kContainerDepth = 3;  // movie, track, media
    for (size_t at = from; at + 8 <= end;) {
        uint64_t size = be32(b, at);
        size_t header = 8;
        // A size of one announces a 64-bit size after the box's kind, which makes the header 16
        // bytes.
        if (size == 1 && at + 16 <= end) {
            size = uint64_t(be32(b, at + 8)) << 32 | be32(b, at + 12);
            header = 16;
        }
        // Zero means the box reaches to the end. Cutting larger sizes keeps nested walks inside
        // their container.
        if (size == 0 || size > end - at) size = end - at;
        // A box smaller than its own header could stop the walk from advancing.
        if (size < header) return;
        size_t body = at + header;
        bool container = startsWith(b, at + 4, "moov") || startsWith(b, at + 4, "trak") ||
                         startsWith(b, at + 4, "mdia");
        // The depth limit bounds the recursion however deeply a file nests its containers; the
        // boxes inside "mdia" are still read at depth three.
        if (container && depth < kContainerDepth) {
            readMp4Boxes(b, body, at + size_t(size), facts, headerSeen, depth + 1);
        } else if (startsWith(b, at + 4, "mvhd") && body + 32 <= end) {
            // Version 1 stores its times in 64 bits, which moves the scale from offset 12 to 20
            // and the duration from 16 to 24.
            bool wide = b[body] == 1;
            uint64_t scale = be32(b, body + (wide ? 20 : 12));
            uint64_t duration =
                wide ? uint64_t(be32(b, body + 24)) << 32 | be32(b, body + 28) : be32(b, body + 16);
            facts.lengthMs = scale ? duration * 1000 / scale : 0;
            headerSeen = true;
        } else if (startsWith(b, at + 4, "hdlr") && startsWith(b, body + 8, "vide")) {
            facts.hasVideo = true;
        }
        at += size_t(size);
    }
}

std::optional<MovieFacts> mp4Facts(const Bytes& b) {
    MovieFacts facts;
    bool headerSeen = false;
    readMp4Boxes(b, 0, b.size(), facts, headerSeen);
    if (!headerSeen) return std::nullopt;
    return facts;
}

// The system clock of an MPEG-1 or MPEG-2 pack header, in 90 kHz ticks.
uint64_t packClock(const Bytes& b, size_t at) {
    const uint8_t* p = b.data() + at + 4;
    // The two top bits tell the layouts apart. Both spread a 33-bit clock over bytes that also
    // hold marker bits, so the pieces are shifted around those.
    if ((p[0] & 0xC0) == 0x40) {  // MPEG-2
        return uint64_t(p[0] >> 3 & 7) << 30 | uint64_t(p[0] & 3) << 28 | uint64_t(p[1]) << 20 |
               uint64_t(p[2] >> 3) << 15 | uint64_t(p[2] & 3) << 13 | uint64_t(p[3]) << 5 |
               p[4] >> 3;
    }
    // The bytes 0x21 0x00 0x05 0xBF 0x21 give 2 << 15 plus 191 << 7 plus 16 = 90000 ticks, one
    // second.
    return uint64_t(p[0] >> 1 & 7) << 30 | uint64_t(p[1]) << 22 | uint64_t(p[2] >> 1) << 15 |
           uint64_t(p[3]) << 7 | p[4] >> 1;
}

// An MPEG program stream lasts from its first pack's clock to its last's.
std::optional<MovieFacts> mpegFacts(const Bytes& b) {
    constexpr uint64_t kTicksPerMs = 90;
    constexpr uint8_t kPack = 0xBA, kFirstVideo = 0xE0, kLastVideo = 0xEF;
    MovieFacts facts;
    std::optional<uint64_t> first;
    uint64_t last = 0;
    // Nine bytes cover the start code and the five clock bytes packClock reads without checking.
    for (size_t at = 0; at + 9 <= b.size(); ++at) {
        if (b[at] != 0 || b[at + 1] != 0 || b[at + 2] != 1) continue;
        uint8_t code = b[at + 3];
        if (code == kPack) {
            last = packClock(b, at);
            if (!first) first = last;
        }
        if (code >= kFirstVideo && code <= kLastVideo) facts.hasVideo = true;
    }
    if (!first) return std::nullopt;
    // A clock that ends no later than it began gives zero instead of a wrapped difference.
    facts.lengthMs = last > *first ? (last - *first) / kTicksPerMs : 0;
    return facts;
}

}  // namespace

std::optional<uint64_t> soundLengthMs(const std::string& path) {
    Bytes b = readAll(path);
    if (startsWith(b, 0, "RIFF") && startsWith(b, 8, "WAVE")) return waveLength(b);
    if (startsWith(b, 0, "OggS")) return oggLength(b);
    if (startsWith(b, 0, "fLaC")) return flacLength(b);
    // MP3 has no dependable leading tag, so it is the fallback, and its frame walk decides whether
    // the file is sound at all.
    return mp3Length(b);
}

std::optional<uint64_t> trackLengthMs(const std::string& path) {
    auto length = soundLengthMs(path);
    // An empty optional does not equal zero, so it passes on to the return below, which is none as
    // well.
    if (length == 0) return std::nullopt;
    return length;
}

std::optional<WaveFile> readWaveFile(const std::string& path) {
    Bytes b = readAll(path);
    auto spans = waveSpans(b);
    if (!spans) return std::nullopt;
    auto part = [&](Span span) {
        return Bytes(b.begin() + long(span.at), b.begin() + long(span.at + span.length));
    };
    return WaveFile{part(spans->format), part(spans->data)};
}

WaveFormat waveFormatOf(const std::vector<uint8_t>& chunk) {
    WaveFormat format;
    format.formatTag = le16(chunk, 0);
    format.channels = le16(chunk, 2);
    format.samplesPerSecond = le32(chunk, 4);
    format.bytesPerSecond = le32(chunk, 8);
    format.blockAlign = le16(chunk, 12);
    format.bitsPerSample = le16(chunk, 14);
    // The extension keeps its own leading size field, which is why samplesPerBlock and formatKind
    // count their offsets from there.
    format.extension.assign(chunk.begin() + WaveFile::kFormatLength, chunk.end());
    return format;
}

uint16_t formatKind(const WaveFormat& format) {
    constexpr uint16_t kExtensible = 0xFFFE;
    constexpr size_t kSubFormatAt = 8;  // in the extension, after its size, bits and layout
    if (format.formatTag != kExtensible || format.extension.size() < kSubFormatAt + 2) {
        return format.formatTag;
    }
    // The sub-format's identifier begins with the ordinary tag.
    return le16(format.extension, kSubFormatAt);
}

// ADPCM by its blocks' samples, a block cut short in proportion: encoders
// write all sorts of bytes a second for it.
uint64_t waveDataMs(const WaveFormat& format, uint64_t bytes) {
    if (isAdpcm(format) && format.blockAlign) {
        uint64_t perBlock = samplesPerBlock(format);
        // With 256-byte blocks of 505 samples, 640 bytes are two blocks and half a third: 1010 +
        // 128 * 505 / 256 = 1262 samples.
        uint64_t samples = bytes / format.blockAlign * perBlock +
                           bytes % format.blockAlign * perBlock / format.blockAlign;
        return millis(samples, format.samplesPerSecond);
    }
    return format.bytesPerSecond ? bytes * 1000 / format.bytesPerSecond : 0;
}

std::optional<std::vector<uint8_t>> readMidiFile(const std::string& path) {
    Bytes b = readAll(path);
    if (startsWith(b, 0, "RIFF") && startsWith(b, 8, "RMID")) {
        Bytes inner;
        forEachChunk(b, 12, b.size(), [&](size_t at, size_t length) {
            if (!startsWith(b, at, "data")) return false;
            inner.assign(b.begin() + long(at + 8), b.begin() + long(at + 8 + length));
            return true;
        });
        // Without a data chunk this is empty and fails the check below.
        b = std::move(inner);
    }
    if (!playsForSomeTime(b)) return std::nullopt;
    return b;
}

std::optional<MovieFacts> readMovieFacts(const std::string& path) {
    Bytes b = readAll(path);
    if (startsWith(b, 0, "RIFF") && startsWith(b, 8, "AVI ")) return aviFacts(b);
    if (startsWith(b, 4, "ftyp")) return mp4Facts(b);
    // The explicit length is needed because the tag starts with null bytes, which would end a
    // plain string at once.
    if (startsWith(b, 0, std::string_view("\0\0\1\xBA", 4))) return mpegFacts(b);
    return std::nullopt;
}

}  // namespace velkan
