#pragma once
#include <string>
#include <vector>

// Sound and movie files made by the tests, field by field.
namespace velkan::test {

// A MIDI file of one note, middle C for half a second at 120 beats a minute.
std::string oneNoteMidi();
// MPEG-1 layer III frames at 128 kbit/s and 44,100 Hz, silent, lasting about
// `milliseconds`.
std::string silentMp3(int milliseconds);
// An AVI file's headers: its length, and a video stream or not.
std::string aviHeaders(int milliseconds, bool video);

// The sound log's lines without their times ("wave-play a.wav 0").
std::vector<std::string> logActions(const std::string& log);
// The time of the first line with this action and arguments, or -1.
long long timeOf(const std::string& log, const std::string& action);

}  // namespace velkan::test
