#pragma once
#include <string>
#include <vector>

// Sound and movie files made by the tests, field by field.
namespace velkan::test {

// A MIDI file of one note, middle C for half a second at 120 beats a minute.
std::string oneNoteMidi();
// A standard MIDI file of one track holding `events` (end of track added).
std::string midiFile(const std::string& events);
// A MIDI file wrapped in a RIFF "RMID" form.
std::string rmidFile(const std::string& midi);

// The ways a wave file may hold a tone.
enum class WaveKind { Pcm8, MuLaw, MsAdpcm, Extensible24BitSixChannels };
// A sine tone at 22,050 Hz in the kind's encoding, on the
// front left and right.
std::string toneWaveOf(WaveKind kind, int milliseconds, int hertz = 440);
// The wave with a LIST INFO chunk holding `text` before its data.
std::string withListText(const std::string& wave, const std::string& text);

// MPEG-1 layer III frames at 128 kbit/s and 44,100 Hz, silent, lasting about
// `milliseconds`.
std::string silentMp3(int milliseconds);
// The same after an encoder's "Xing" frame, which holds no sound.
std::string silentMp3WithXingFrame(int milliseconds);
// An AVI file's headers: its length, and a video stream or not.
std::string aviHeaders(int milliseconds, bool video);

// An MP4 file's boxes that tell its length and its tracks' kinds.
std::string mp4Headers(int milliseconds, bool video);
// An MPEG-1 program stream: two packs this far apart, and a video packet.
std::string mpegPacks(int milliseconds);

// The sound log's lines without their times ("wave-play a.wav 0").
std::vector<std::string> logActions(const std::string& log);
// The times of the lines with this action and arguments.
std::vector<long long> timesOf(const std::string& log, const std::string& action);
// The time of the first line with this action and arguments, or -1.
long long timeOf(const std::string& log, const std::string& action);

}  // namespace velkan::test
