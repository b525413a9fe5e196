/*
 * Builds small MIDI, MP3 and AVI files as byte strings and takes the headless sound log apart. The
 * AVI is nested from the inside out, so each chunk is measured once its data is complete, while
 * the MIDI and MP3 bytes are laid down directly. Nothing is written to disk here. The log readers
 * expect a time, one space and the action on each line.
 */
#include "sound_fixtures.h"

#include <cstdint>
#include <sstream>

namespace velkan::test {
namespace {

// Lowest byte first: le(40000, 4) gives the hex bytes 40 9C 00 00.
std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int n = 0; n < bytes; ++n) out += char(value >> (8 * n));
    return out;
}

// The size leaves out the eight bytes of tag and size. RIFF wants a pad byte after odd data and
// none is added, so data must have an even length.
std::string chunk(const std::string& tag, const std::string& data) {
    return tag + le(uint32_t(data.size()), 4) + data;
}

std::string list(const std::string& kind, const std::string& data) {
    return chunk("LIST", kind + data);
}

}  // namespace

std::string oneNoteMidi() {
    // The lengths are spelled out because the strings hold zero bytes, at which a plain literal
    // would end.
    std::string track = std::string("\x00\x90\x3C\x64", 4) + std::string("\x60\x80\x3C\x40", 4) +
                        std::string("\x00\xFF\x2F\x00", 4);
    std::string header("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    // Only the last of the four length bytes is filled in, which holds for a track under 256
    // bytes; this one has 12.
    return header + "MTrk" + std::string("\x00\x00\x00", 3) + char(track.size()) + track;
}

std::string silentMp3(int milliseconds) {
    constexpr int kFrameMicros = 1152 * 1000000 / 44100;
    std::string frames;
    // Steps by whole milliseconds, 26 to a frame: 500 gives 20 frames, which last about 522 ms.
    for (int at = 0; at * 1000LL < milliseconds * 1000LL; at += kFrameMicros / 1000) {
        // The frame length is 144 * 128000 / 44100, cut to a whole number.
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
    // At 40 ms a frame, 1000 ms give 25 frames and 500 ms give 12.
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

std::vector<std::string> logActions(const std::string& log) {
    std::vector<std::string> actions;
    std::istringstream lines(log);
    // On a line without a space find gives npos, and npos + 1 wraps to 0, so the line is kept
    // whole.
    for (std::string line; std::getline(lines, line);)
        actions.push_back(line.substr(line.find(' ') + 1));
    return actions;
}

long long timeOf(const std::string& log, const std::string& action) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        size_t space = line.find(' ');
        // The action has to match with all its arguments; a later repeat of it is not looked at.
        if (line.substr(space + 1) == action) return std::stoll(line.substr(0, space));
    }
    return -1;
}

}  // namespace velkan::test
