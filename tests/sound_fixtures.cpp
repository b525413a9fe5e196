/*
 * Builds small sound and movie files in memory, as byte strings laid out field by field, and takes
 * apart the sound logs that tests compare. RIFF forms grow from the inside out: le makes
 * little-endian fields, and chunk and list put sizes before finished data. MP4 and MPEG data need
 * other layouts, made by lambdas inside their functions. No state is shared, and each builder
 * returns a string of its own that a caller may cut or patch.
 */
#include "sound_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace velkan::test {
namespace {

// Low byte first, dropping what lies above `bytes`: le(0x1234, 2) gives 34 12. A negative value
// cast to uint32_t keeps its two's complement, so the coefficient -256 becomes 00 FF.
std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int n = 0; n < bytes; ++n) out += char(value >> (8 * n));
    return out;
}

// The size counts the data alone and no pad byte is added, so data of odd length must be padded by
// the caller when another chunk follows.
std::string chunk(const std::string& tag, const std::string& data) {
    return tag + le(uint32_t(data.size()), 4) + data;
}

std::string list(const std::string& kind, const std::string& data) {
    return chunk("LIST", kind + data);
}

constexpr int kToneRate = 22050;

double sine(int hertz, uint32_t n) {
    return std::sin(2 * M_PI * hertz * n / kToneRate);
}

std::string waveOf(const std::string& format, const std::string& data) {
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

// Gives the 16 bytes common to the formats here; kinds that need more append their own size field
// and extras. The byte rate for MS ADPCM is 22050 * 256 / 500 = 11289.
std::string formatOf(int tag, int channels, int blockAlign, int bits, int blockSamples = 1) {
    return le(uint32_t(tag), 2) + le(uint32_t(channels), 2) + le(kToneRate, 4) +
           le(uint32_t(kToneRate * blockAlign / blockSamples), 4) + le(uint32_t(blockAlign), 2) +
           le(uint32_t(bits), 2);
}

// G.711's µ-law of a 16-bit sample.
uint8_t muLaw(int16_t sample) {
    // The bias sets bit 7 or a higher one, so the search below finds a top bit at exponent 0 at
    // the latest, and the clip keeps the sum within 15 bits. A sample of 12000 becomes 12132:
    // exponent 6, mantissa 7, byte 0x98.
    constexpr int kBias = 0x84, kClip = 32635;
    int sign = sample < 0 ? 0x80 : 0;
    int magnitude = std::min(std::abs(int(sample)), kClip) + kBias;
    int exponent = 7;
    while (exponent > 0 && !(magnitude & (0x4000 >> (7 - exponent)))) --exponent;
    int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    return uint8_t(~(sign | exponent << 4 | mantissa));
}

// Microsoft's ADPCM, mono, every block predicted with the second standard
// coefficient pair.
std::string msAdpcm(const std::vector<int16_t>& samples) {
    constexpr int kBlockAlign = 256;
    // The seven header bytes leave 249 bytes of two nibbles, and the header itself carries two
    // samples: 249 * 2 + 2 = 500.
    constexpr int kSamplesPerBlock = (kBlockAlign - 7) * 2 + 2;
    constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                     768, 614, 512, 409, 307, 230, 230, 230};
    constexpr int kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                         {240, 0}, {460, -208}, {392, -232}};
    std::string format = formatOf(2, 1, kBlockAlign, 4, kSamplesPerBlock) + le(32, 2) +
                         le(kSamplesPerBlock, 2) + le(7, 2);
    for (const auto& pair : kCoefficients)
        format += le(uint32_t(pair[0]), 2) + le(uint32_t(pair[1]), 2);
    std::string data;
    // Only full blocks are written: of 2205 samples, four blocks take 2000 and the last 205 are
    // dropped.
    for (size_t start = 0; start + kSamplesPerBlock <= samples.size(); start += kSamplesPerBlock) {
        int delta = 16;
        int older = samples[start], newer = samples[start + 1];
        data += char(1) + le(uint32_t(delta), 2) + le(uint32_t(uint16_t(newer)), 2) +
                le(uint32_t(uint16_t(older)), 2);
        int nibbles = 0, pending = 0;
        for (size_t n = start + 2; n < start + kSamplesPerBlock; ++n) {
            // This is 2 * newer - older, the line through the last two samples. Both hold decoded
            // values, not the input, so the encoder keeps in step with a decoder and its rounding
            // errors do not pile up.
            int predicted = (newer * 512 - older * 256) >> 8;
            int nibble = std::clamp((samples[n] - predicted) / delta, -8, 7);
            int decoded = std::clamp(predicted + nibble * delta, -32768, 32767);
            older = newer;
            newer = decoded;
            // The mask turns -8 to -1 into indexes 8 to 15. A nibble of 7 takes a delta of 16 to
            // 38; a nibble of 0 would take it to 14, which the floor lifts back to 16.
            delta = std::max(16, kAdaptation[nibble & 0x0F] * delta / 256);
            pending = pending << 4 | (nibble & 0x0F);
            if (++nibbles % 2 == 0) data += char(pending & 0xFF);
        }
    }
    return waveOf(format, data);
}

}  // namespace

std::string oneNoteMidi() {
    // The explicit lengths keep the zero bytes. The note ends 0x60 = 96 ticks after it starts, and
    // the header sets 96 ticks a beat.
    std::string track = std::string("\x00\x90\x3C\x64", 4) + std::string("\x60\x80\x3C\x40", 4) +
                        std::string("\x00\xFF\x2F\x00", 4);
    std::string header("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    return header + "MTrk" + std::string("\x00\x00\x00", 3) + char(track.size()) + track;
}

std::string midiFile(const std::string& events) {
    // The track's length is written in one byte below three zeros, so `events` may hold at most
    // 251 bytes beside these four.
    std::string track = events + std::string("\x00\xFF\x2F\x00", 4);
    std::string header("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    return header + "MTrk" + std::string("\x00\x00\x00", 3) + char(track.size()) + track;
}

std::string rmidFile(const std::string& midi) {
    return chunk("RIFF", "RMID" + chunk("data", midi));
}

std::string toneWaveOf(WaveKind kind, int milliseconds, int hertz) {
    auto count = uint32_t(kToneRate * milliseconds / 1000);
    std::vector<int16_t> samples(count);
    for (uint32_t n = 0; n < count; ++n) samples[n] = int16_t(12000 * sine(hertz, n));
    std::string data;
    switch (kind) {
        case WaveKind::Pcm8:
            // 8-bit samples are unsigned around 128, so the peaks of 12000 land at 82 and 174.
            for (int16_t sample : samples) data += char(128 + sample / 256);
            return waveOf(formatOf(1, 1, 1, 8), data);
        case WaveKind::MuLaw:
            for (int16_t sample : samples) data += char(muLaw(sample));
            return waveOf(formatOf(7, 1, 1, 8), data);
        case WaveKind::MsAdpcm:
            return msAdpcm(samples);
        case WaveKind::Extensible24BitSixChannels: {
            constexpr int kChannels = 6;
            const std::string kPcmSubFormat(
                "\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
            std::string format = formatOf(0xFFFE, kChannels, kChannels * 3, 24) + le(22, 2) +
                                 le(24, 2) + le(0x3F, 4) + kPcmSubFormat;
            for (int16_t sample : samples) {
                // The 16 bits become the top of 24: 0x1234 is written 00 34 12.
                std::string frontPair = le(uint32_t(sample) << 8, 3);
                data += frontPair + frontPair + std::string(3 * (kChannels - 2), '\0');
            }
            return waveOf(format, data);
        }
    }
    return "";
}

std::string withListText(const std::string& wave, const std::string& text) {
    // The first 12 bytes are the RIFF header and "WAVE"; they are rebuilt below so that the outer
    // size covers the added list.
    size_t data = wave.find("data", 12);
    std::string comment = text + '\0';
    if (comment.size() % 2) comment += '\0';
    std::string info = list("INFO", chunk("ICMT", comment));
    std::string body = wave.substr(12, data - 12) + info + wave.substr(data);
    return chunk("RIFF", "WAVE" + body);
}

std::string silentMp3WithXingFrame(int milliseconds) {
    // 26 ms more makes exactly one more frame, which becomes the Xing frame: 1000 ms gives 40
    // frames, 39 of them sound.
    std::string frames = silentMp3(milliseconds + 26);
    frames.replace(4 + 17, 4, "Xing");  // after a mono frame's side information
    return frames;
}

std::string silentMp3(int milliseconds) {
    constexpr int kFrameMicros = 1152 * 1000000 / 44100;
    std::string frames;
    // The step is 26 ms but a frame lasts 26.12, so the result is never shorter than asked: 500 ms
    // makes 20 frames, about 522 ms.
    for (int at = 0; at * 1000LL < milliseconds * 1000LL; at += kFrameMicros / 1000) {
        std::string frame(417, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFB);  // MPEG-1, layer III, no CRC
        frame[2] = char(0x90);  // 128 kbit/s, 44,100 Hz, no padding
        frame[3] = char(0xC0);  // mono
        frames += frame;
    }
    return frames;
}

std::string aviHeaders(int milliseconds, bool video) {
    constexpr uint32_t kFrameMicros = 40000;
    // A part of a frame is dropped: 500 ms gives 12 frames of 40 ms.
    uint32_t frames = uint32_t(milliseconds) * 1000 / kFrameMicros;
    std::string avih = le(kFrameMicros, 4) + le(0, 4) + le(0, 4) + le(0, 4) + le(frames, 4) +
                       le(0, 4) + le(1, 4) + le(0, 4) + le(64, 4) + le(48, 4) +
                       std::string(16, '\0');
    std::string strh = std::string(video ? "vids" : "auds") + std::string(16, '\0') + le(1, 4) +
                       le(25, 4) + le(0, 4) + le(frames, 4) + std::string(20, '\0');
    std::string body =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh))) + list("movi", "");
    return chunk("RIFF", "AVI " + body);
}

std::string mp4Headers(int milliseconds, bool video) {
    auto be = [](uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    auto box = [&](const std::string& type, const std::string& body) {
        // Unlike a RIFF chunk's size, a box's size counts its own eight bytes.
        return be(uint32_t(body.size() + 8)) + type + body;
    };
    constexpr uint32_t kScale = 600;
    std::string header = be(0) + be(0) + be(0) + be(kScale) +
                         be(uint32_t(milliseconds) * kScale / 1000) + std::string(80, '\0');
    std::string handler = be(0) + be(0) + (video ? "vide" : "soun") + std::string(13, '\0');
    std::string track = box("trak", box("mdia", box("hdlr", handler)));
    return box("ftyp", "isom" + be(0)) + box("moov", box("mvhd", header) + track) + box("mdat", "");
}

std::string mpegPacks(int milliseconds) {
    auto pack = [](uint64_t clock) {
        std::string p("\0\0\1\xBA", 4);
        // The 33-bit clock, in ticks of 1/90000 second, is split into 3, 15 and 15 bits with
        // marker bits between. For 1500 ms it is 135000, written 21 00 09 1E B1.
        p += char(0x21 | (clock >> 29 & 0x0E));
        p += char(clock >> 22);
        p += char(clock >> 14 | 1);
        p += char(clock >> 7);
        p += char(clock << 1 | 1);
        return p + std::string("\x80\x00\x01", 3);
    };
    std::string video = std::string("\0\0\1\xE0\0\4", 6) + std::string(4, '\xFF');
    return pack(0) + video + pack(uint64_t(milliseconds) * 90) + video;
}

std::vector<std::string> logActions(const std::string& log) {
    std::vector<std::string> actions;
    std::istringstream lines(log);
    // A line without a space is kept whole, since npos + 1 wraps to 0.
    for (std::string line; std::getline(lines, line);)
        actions.push_back(line.substr(line.find(' ') + 1));
    return actions;
}

std::vector<long long> timesOf(const std::string& log, const std::string& action) {
    std::vector<long long> times;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        size_t space = line.find(' ');
        // The whole rest of the line must match, so "cd-play" without its arguments does not find
        // "cd-play 3 1".
        if (line.substr(space + 1) == action) times.push_back(std::stoll(line.substr(0, space)));
    }
    return times;
}

long long timeOf(const std::string& log, const std::string& action) {
    std::vector<long long> times = timesOf(log, action);
    return times.empty() ? -1 : times.front();
}

}  // namespace velkan::test
