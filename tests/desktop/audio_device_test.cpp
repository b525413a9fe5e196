// The desktop's real mixing path, heard through SDL's disk driver: the
// tests play their own short files and read back what was mixed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "media_files.h"
#include "mixed_output.h"
#include "platform/audio/mixer_audio.h"
#include "platform/audio/sound_font.h"
#include "platform/movie/ffmpeg_movie.h"
#include "sound/channels.h"
#include "sound_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A tone is heard when it stands well above the other frequencies.
constexpr double kHeard = 1000;
// A level between the two limits fails either check, so a weak or smeared tone passes neither as
// heard nor as absent.
constexpr double kAbsent = 150;

// Each test gets its own device, which writes its mix to mixed.raw in the test's directory instead
// of playing it. Tests play for a while in real time, gather what they need from the device, then
// call finish() and measure the recording.
class AudioDevice : public ::testing::Test {
protected:
    // SDL reads both variables when the audio device is opened, so they must be set before the
    // MixerAudio is made.
    AudioDevice() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir.path() + "/mixed.raw").c_str(), 1);
        // SDL mixes on a thread of its own, so events are collected under a lock and wakes are
        // counted in an atomic.
        audio = std::make_unique<MixerAudio>(
            [this](const HostEvent& event) {
                std::lock_guard lock(postedLock);
                posted.push_back(event);
            },
            [this] { ++wakes; });
    }

    std::string file(const std::string& name, const std::string& bytes) {
        dir.write(name, bytes);
        return dir.path() + "/" + name;
    }
    // Closes the device and reads everything it mixed.
    MixedOutput finish() {
        // The rate has to be asked for first, because the device is gone after the reset. Closing
        // it before reading means that nothing is still being written to the file. No test may use
        // audio after this.
        int rate = audio->sampleRate();
        audio.reset();
        return MixedOutput::read(dir.path() + "/mixed.raw", rate);
    }
    // Returns a copy made under the lock, so a test can look at the events while the device is
    // still able to post more.
    std::vector<HostEvent> events() {
        std::lock_guard lock(postedLock);
        return posted;
    }

    // Declared before the device, so it is destroyed after it and the recording's directory
    // outlasts the writer.
    GameDir dir;
    std::unique_ptr<MixerAudio> audio;
    std::mutex postedLock;
    std::vector<HostEvent> posted;
    std::atomic<int> wakes{0};
};

TEST_F(AudioDevice, WavePlaysItsToneAndIsSilentAfterStop) {
    ASSERT_TRUE(audio->isOpen());
    audio->playWave(file("a.wav", toneWave(2000, 440)), "a.wav", false);
    sleepMs(400);
    EXPECT_TRUE(audio->waveIsPlaying());
    audio->stopWave();
    EXPECT_FALSE(audio->waveIsPlaying());
    sleepMs(300);
    MixedOutput out = finish();
    // The recording begins with silence from before the play call, so all times are measured from
    // the first sound.
    size_t start = out.firstSound();
    ASSERT_LT(start, out.left.size());
    EXPECT_GT(out.toneLevel(start, out.at(0.2), 440), kHeard);
    EXPECT_LT(out.toneLevel(start, out.at(0.2), 1000), kAbsent);
    // The tone would last 2000 ms but is stopped after about 400 ms. The recording then goes on
    // for 300 ms, and its last 0.2 s must be exact silence.
    EXPECT_EQ(out.peak(out.left.size() - out.at(0.2), out.at(0.2)), 0);
}

// A wait in automatic mode looks again when the wave ends, though the wave
// sends no event; a stopped wave wakes nobody.
TEST_F(AudioDevice, AWavesEndWakesAWaitWithoutAnEvent) {
    ASSERT_TRUE(audio->isOpen());
    audio->playWave(file("a.wav", toneWave(200, 440)), "a.wav", false);
    // Three times the length of the wave, so it ends by itself well before the checks, even on a
    // slow machine.
    sleepMs(600);
    EXPECT_FALSE(audio->waveIsPlaying());
    EXPECT_EQ(wakes, 1);
    audio->playWave(file("b.wav", toneWave(2000, 440)), "b.wav", false);
    audio->stopWave();
    // Gives a wrong wake from the stopped wave time to arrive before the count is checked again.
    sleepMs(100);
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(events().empty());
}

TEST_F(AudioDevice, TwoChannelsAreMixedAndAnEndIsPosted) {
    // Both sounds go through the same file name: each is read into memory before the next one
    // overwrites the file.
    for (auto [channel, hertz] : {std::pair{0, 440}, std::pair{1, 660}}) {
        auto sound = readChannelSound(file("c.wav", toneWave(300, hertz)));
        ASSERT_TRUE(sound);
        audio->loadChannel(channel, "c.wav", sound->format, sound->buffer);
    }
    // Channel 0 plays its 300 ms once and channel 1 loops, so after 0.35 s only the 660 Hz tone
    // may be left in the mix.
    audio->playChannel(0, false);
    audio->playChannel(1, true);
    sleepMs(600);
    audio->stopChannel(1);
    // Leaves time for an event from the stopped channel to show up, so that the single end found
    // below means something.
    sleepMs(100);
    std::vector<HostEvent> ends = events();
    MixedOutput out = finish();
    size_t start = out.firstSound();
    EXPECT_GT(out.toneLevel(start, out.at(0.2), 440), kHeard);
    EXPECT_GT(out.toneLevel(start, out.at(0.2), 660), kHeard);
    EXPECT_LT(out.toneLevel(start + out.at(0.35), out.at(0.2), 440), kAbsent);
    EXPECT_GT(out.toneLevel(start + out.at(0.35), out.at(0.2), 660), kHeard);
    // Only the channel that played to its end says so.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].kind, EventKind::ChannelEnded);
    EXPECT_EQ(ends[0].code, 0);
}

// Each kind on a channel of its own, at its own pitch: every one is heard,
// and what follows the sounds is their silence, not a click.
TEST_F(AudioDevice, ChannelsPlayWavesOfEveryCommonKind) {
    const std::pair<std::string, int> waves[] = {
        {toneWaveOf(WaveKind::Pcm8, 250, 330), 330},
        {toneWaveOf(WaveKind::MuLaw, 250, 440), 440},
        {toneWaveOf(WaveKind::MsAdpcm, 250, 550), 550},
        {toneWaveOf(WaveKind::Extensible24BitSixChannels, 250, 660), 660},
        {withListText(toneWave(250, 880), "metadata"), 880},
    };
    for (int channel = 0; channel < int(std::size(waves)); ++channel) {
        auto sound = readChannelSound(file("c.wav", waves[channel].first));
        ASSERT_TRUE(sound) << waves[channel].second;
        audio->loadChannel(channel, "c.wav", sound->format, sound->buffer);
    }
    for (int channel = 0; channel < int(std::size(waves)); ++channel) {
        audio->playChannel(channel, false);
    }
    sleepMs(600);
    MixedOutput out = finish();
    size_t start = out.firstSound();
    ASSERT_LT(start, out.left.size());
    for (const auto& [wave, hertz] : waves) {
        EXPECT_GT(out.toneLevel(start + out.at(0.05), out.at(0.15), hertz), kHeard) << hertz;
    }
    EXPECT_LT(out.toneLevel(start + out.at(0.05), out.at(0.15), 1200), kAbsent);
    // A channel that started a mixing period later may still sound, but no
    // padding at full scale.
    EXPECT_LT(out.peak(start + out.at(0.252), out.at(0.1)), 16000);
}

// Sound files of every common kind, as real tools write them, each at a
// pitch of its own.
struct SoundKind {
    const char* what;
    SoundEncoding encoding;
    int hertz;
    bool wave() const { return encoding.container == std::string_view("wav"); }
    const char* extension() const { return wave() ? "wav" : encoding.container; }
};
const SoundKind kSoundKinds[] = {
    {"8-bit PCM at 8 kHz", {"wav", "pcm_u8", 8000, 1}, 300},
    {"16-bit PCM, stereo", {"wav", "pcm_s16le", 44100, 2}, 360},
    {"24-bit PCM (extensible)", {"wav", "pcm_s24le", 48000, 2}, 420},
    {"32-bit PCM at 96 kHz", {"wav", "pcm_s32le", 96000, 2}, 480},
    {"32-bit float", {"wav", "pcm_f32le", 44100, 2}, 540},
    {"mu-law", {"wav", "pcm_mulaw", 8000, 1}, 600},
    {"A-law", {"wav", "pcm_alaw", 8000, 1}, 660},
    {"MS ADPCM, stereo", {"wav", "adpcm_ms", 22050, 2}, 720},
    {"IMA ADPCM", {"wav", "adpcm_ima_wav", 22050, 1}, 780},
    {"6 channels (extensible)", {"wav", "pcm_s16le", 48000, 6}, 840},
    {"64-bit float", {"wav", "pcm_f64le", 44100, 2}, 1260},
    {"MP3 CBR with ID3 tags", {"mp3", "libmp3lame", 44100, 2, "b=128000", "write_id3v1=1"}, 900},
    {"MP3 VBR", {"mp3", "libmp3lame", 44100, 1, "flags=+qscale:global_quality=472"}, 960},
    {"MP3 MPEG-2 at 22 kHz", {"mp3", "libmp3lame", 22050, 1, "b=64000"}, 1020},
    {"Ogg Vorbis", {"ogg", "libvorbis", 44100, 2}, 1080},
    {"Ogg Opus", {"ogg", "libopus", 48000, 2}, 1200},
    {"FLAC, 6 channels at 96 kHz", {"flac", "flac", 96000, 6}, 1140},
};

// Every kind's tone stands out somewhere in what was mixed.
void expectEveryToneHeard(const MixedOutput& out, bool (*played)(const SoundKind&)) {
    for (const SoundKind& kind : kSoundKinds) {
        if (!played(kind)) continue;
        double loudest = 0;
        for (size_t at = 0; at + out.at(0.1) < out.left.size(); at += out.at(0.05)) {
            loudest = std::max(loudest, out.toneLevel(at, out.at(0.1), kind.hertz));
        }
        EXPECT_GT(loudest, kHeard) << kind.what;
    }
}

TEST_F(AudioDevice, WavesOfEveryCommonKindPlay) {
    for (const SoundKind& kind : kSoundKinds) {
        if (!kind.wave()) continue;
        std::string path = dir.path() + "/k.wav";
        ASSERT_EQ(encodeTone(path, kind.encoding, 250, kind.hertz), "") << kind.what;
        audio->playWave(path, "k.wav", false);
        sleepMs(250);
    }
    expectEveryToneHeard(finish(), [](const SoundKind& kind) { return kind.wave(); });
}

TEST_F(AudioDevice, ChannelsPlayWavesOfEveryCommonKindAtOnce) {
    int channel = 0;
    for (const SoundKind& kind : kSoundKinds) {
        if (!kind.wave()) continue;
        std::string path = dir.path() + "/k.wav";
        ASSERT_EQ(encodeTone(path, kind.encoding, 400, kind.hertz), "") << kind.what;
        auto sound = readChannelSound(path);
        ASSERT_TRUE(sound) << kind.what;
        audio->loadChannel(channel++, "k.wav", sound->format, sound->buffer);
    }
    for (int n = 0; n < channel; ++n) audio->playChannel(n, false);
    sleepMs(500);
    expectEveryToneHeard(finish(), [](const SoundKind& kind) { return kind.wave(); });
}

TEST_F(AudioDevice, CdTracksAndMp3sOfEveryCommonKindPlay) {
    for (const SoundKind& kind : kSoundKinds) {
        std::string path = dir.path() + "/k." + kind.extension();
        ASSERT_EQ(encodeTone(path, kind.encoding, 250, kind.hertz), "") << kind.what;
        ASSERT_TRUE(audio->playCdTrack(1, path, false)) << kind.what;
        sleepMs(250);
        audio->stopCd();
        if (kind.encoding.container != std::string_view("mp3")) continue;
        ASSERT_TRUE(audio->playMp3(path, "k.mp3", false)) << kind.what;
        sleepMs(250);
        audio->stopMp3();
    }
    expectEveryToneHeard(finish(), [](const SoundKind&) { return true; });
}

// What the sound log shows of each kind, against the time a decoder plays
// it (the sound, and what an encoder that takes whole blocks added): a
// looping CD track starts again after it, and automatic mode waits for a
// wave and a voice that long, the voice's silence after it included.
TEST(SoundFiles, EveryCommonKindLastsItsLength) {
    for (const SoundKind& kind : kSoundKinds) {
        GameDir game;
        std::string track = std::string("cd/track01.") + kind.extension();
        std::filesystem::create_directories(game.path() + "/cd");
        ASSERT_EQ(encodeTone(game.path() + "/" + track, kind.encoding, 700, kind.hertz), "")
            << kind.what;
        long long length = decodedLengthMs(game.path() + "/" + track);
        ASSERT_GT(length, 0) << kind.what;
        const std::string waves =
            "menu_automode\nwave \"k.wav\"\nあ@\nwavestop\ndwave 0,\"k.wav\"\nい@\n";
        if (kind.wave()) std::filesystem::copy(game.path() + "/" + track, game.path() + "/k.wav");
        game.write("0.txt",
                   "*define\ncdfadeout 0\nautomode\nautomode_time 0\ngame\n*start\nplay "
                   "\"*1\"\nwait 1000\nplaystop\n" +
                       (kind.wave() ? waves : "") + "end\n");
        GameRun run = runGame(game);
        ASSERT_EQ(run.status, 0) << kind.what << run.messages;
        std::vector<long long> plays = timesOf(run.soundLog, "cd-play 1 1");
        ASSERT_EQ(plays.size(), 2u) << kind.what << "\n" << run.soundLog;
        EXPECT_NEAR(plays[1] - plays[0], length, 3) << kind.what;
        if (!kind.wave()) continue;
        long long waveStart = timeOf(run.soundLog, "wave-play k.wav 0");
        long long voiceStart = timeOf(run.soundLog, "channel-play 0 k.wav 0");
        EXPECT_NEAR(timeOf(run.soundLog, "wave-stop") - waveStart, length, 3) << kind.what;
        // The silence after the voice: the file's header and 100 bytes more.
        long long voice = timeOf(run.soundLog, "channel-stop 0") - voiceStart;
        EXPECT_GE(voice, length) << kind.what;
        EXPECT_LE(voice, length + 35) << kind.what;
    }
}

TEST_F(AudioDevice, CdTrackFadesWithItsVolumeAndPostsItsEnd) {
    std::string track = file("track01.wav", toneWave(3000, 440));
    using Clock = std::chrono::steady_clock;
    const auto played = Clock::now();
    ASSERT_TRUE(audio->playCdTrack(1, track, true));
    sleepMs(300);
    // A loaded machine stretches the sleeps: the checks follow the real fade.
    const auto fadeStart = Clock::now();
    // 99 steps of at least 5 ms make a fade of roughly half a second, which together with the 300
    // ms before it stays well inside the 3 s track.
    for (int percent = 99; percent >= 1; --percent) {
        audio->setCdVolume(percent);
        sleepMs(5);
    }
    const double before = std::chrono::duration<double>(fadeStart - played).count();
    const double fade = std::chrono::duration<double>(Clock::now() - fadeStart).count();
    audio->stopCd();
    audio->setCdVolume(100);
    EXPECT_TRUE(events().empty());  // a stop is no end
    // This track is short enough to reach its own end, which must be the only event posted. Its
    // 660 Hz keeps it apart from the 440 Hz measured for the fade.
    ASSERT_TRUE(audio->playCdTrack(1, file("short.wav", toneWave(200, 660)), true));
    sleepMs(500);
    std::vector<HostEvent> ends = events();
    MixedOutput out = finish();
    size_t start = out.firstSound();
    // The first window lies before the fade. The other two are placed by the measured times, where
    // the volume is near 50 and near 10 percent; the loose factors allow for timing errors.
    double full = out.toneLevel(start + out.at(0.1), out.at(0.1), 440);
    double half = out.toneLevel(start + out.at(before + fade * 0.5), out.at(0.05), 440);
    double low = out.toneLevel(start + out.at(before + fade * 0.9), out.at(0.05), 440);
    EXPECT_GT(full, kHeard);
    EXPECT_LT(half, full * 0.75);
    EXPECT_LT(low, half * 0.5);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].kind, EventKind::CdEnded);
}

TEST_F(AudioDevice, MidiPlaysThroughTheSoundFont) {
    ASSERT_TRUE(audio->playMidi(file("n.mid", oneNoteMidi()), "n.mid", false));
    sleepMs(700);
    audio->stopMidi();
    MixedOutput out = finish();
    size_t start = out.firstSound();
    ASSERT_LT(start, out.left.size());
    // Middle C and its overtones.
    EXPECT_GT(out.peak(start, out.at(0.4)), 1000);
}

// A looping piece that ends at once is not restarted at once: the device
// stays free for the calls that stop it.
TEST_F(AudioDevice, LoopingMidiNeverKeepsTheDeviceBusy) {
    EXPECT_FALSE(audio->playMidi(file("e.mid", midiFile("")), "e.mid", true));
    std::string blip = midiFile(std::string("\x00\x90\x3C\x64\x01\x80\x3C\x40", 8));
    ASSERT_TRUE(audio->playMidi(file("b.mid", blip), "b.mid", true));
    sleepMs(700);
    audio->stopMidi();
    ASSERT_TRUE(audio->playMidi(file("r.mid", rmidFile(oneNoteMidi())), "r.mid", true));
    sleepMs(500);
    MixedOutput out = finish();
    EXPECT_GT(out.peak(out.firstSound(), out.left.size() - out.firstSound()), 1000);
}

// A short looping piece starts again, but not sooner than half a second
// after its last start.
TEST_F(AudioDevice, AShortLoopingPieceWaitsBeforeItStartsAgain) {
    std::string path = dir.path() + "/m.mp3";
    ASSERT_EQ(encodeMp3Tone(path, 200, 440), "");
    ASSERT_TRUE(audio->playMp3(path, "m.mp3", true));
    sleepMs(800);
    audio->stopMp3();
    MixedOutput out = finish();
    size_t start = out.firstSound();
    EXPECT_GT(out.toneLevel(start + out.at(0.05), out.at(0.1), 440), kHeard);
    EXPECT_LT(out.toneLevel(start + out.at(0.3), out.at(0.15), 440), kAbsent);
    EXPECT_GT(out.toneLevel(start + out.at(0.55), out.at(0.1), 440), kHeard);
}

TEST_F(AudioDevice, Mp3PlaysItsTone) {
    std::string path = dir.path() + "/m.mp3";
    // The encoder helpers return an empty text on success and the reason otherwise, so a failure
    // shows up in the test output.
    ASSERT_EQ(encodeMp3Tone(path, 1000, 440), "");
    ASSERT_TRUE(audio->playMp3(path, "m.mp3", false));
    sleepMs(600);
    audio->stopMp3();
    MixedOutput out = finish();
    size_t start = out.firstSound();
    EXPECT_GT(out.toneLevel(start + out.at(0.1), out.at(0.2), 440), kHeard);
    EXPECT_LT(out.toneLevel(start + out.at(0.1), out.at(0.2), 1000), kAbsent);
}

// The CD, the MIDI and the MP3 are devices of their own: each goes on while
// the others start, and the CD track's end is still posted.
TEST_F(AudioDevice, CdMidiAndMp3PlayTogether) {
    constexpr double kMiddleC = 261.63;
    std::string mp3 = dir.path() + "/m.mp3";
    ASSERT_EQ(encodeMp3Tone(mp3, 1000, 660), "");
    ASSERT_TRUE(audio->playMidi(file("n.mid", oneNoteMidi()), "n.mid", false));
    ASSERT_TRUE(audio->playCdTrack(1, file("track01.wav", toneWave(600, 440)), false));
    ASSERT_TRUE(audio->playMp3(mp3, "m.mp3", false));
    sleepMs(1000);
    std::vector<HostEvent> ends = events();
    audio->stopMidi();
    audio->stopMp3();
    MixedOutput out = finish();
    size_t last = out.firstSound();
    while (last < out.left.size() && out.toneLevel(last, out.at(0.05), 660) < kHeard) {
        last += out.at(0.01);
    }
    ASSERT_LT(last, out.left.size());
    for (double hertz : {440.0, kMiddleC, 660.0}) {
        EXPECT_GT(out.toneLevel(last, out.at(0.1), hertz), kHeard) << hertz;
    }
    EXPECT_LT(out.toneLevel(last + out.at(0.7), out.at(0.1), 440), kAbsent);
    EXPECT_GT(out.toneLevel(last + out.at(0.7), out.at(0.1), 660), kHeard);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].kind, EventKind::CdEnded);
}

TEST_F(AudioDevice, FilesThatAreNoSoundPlayNothing) {
    std::string junk = file("junk.mid", "not a sound at all");
    EXPECT_FALSE(audio->playMidi(junk, "junk.mid", false));
    EXPECT_FALSE(audio->playMp3(junk, "junk.mid", false));
    EXPECT_FALSE(audio->playCdTrack(1, junk, false));
    // playWave returns nothing, so whether the wave was refused can only be seen from
    // waveIsPlaying().
    audio->playWave(junk, "junk.mid", false);
    EXPECT_FALSE(audio->waveIsPlaying());
}

// Filled in by the movie's picture callback under the lock. The test reads the fields only after
// the movie has been destroyed, when no more calls can come.
struct Frames {
    std::mutex lock;
    int count = 0;
    int width = 0;
    int height = 0;
    uint32_t centre = 0;
    bool closed = false;
};

TEST_F(AudioDevice, MovieShowsItsPicturesScaledAndPlaysItsSound) {
    std::string path = dir.path() + "/m.avi";
    ASSERT_EQ(encodeAviMovie(path, 10, 880), "");
    Frames frames;
    std::atomic<bool> ended{false};
    auto movie = std::make_unique<FfmpegMovie>(
        [&](const uint8_t* pixels, int width, int height, int stride) {
            std::lock_guard lock(frames.lock);
            // A call without pixels tells the receiver that the picture is to go away; it is not
            // counted as a frame.
            if (!pixels) {
                frames.closed = true;
                return;
            }
            ++frames.count;
            frames.width = width;
            frames.height = height;
            // Four bytes to a pixel and stride bytes to a row: at 640 x 480 this is row 240, 1280
            // bytes in. Read as one word, red lies in bits 16 to 23 and green in bits 8 to 15.
            frames.centre = *reinterpret_cast<const uint32_t*>(pixels + (height / 2) * stride +
                                                               (width / 2) * 4);
        },
        audio.get(), [&] { ended = true; });
    ASSERT_EQ(movie->open(path, "m.avi"), std::nullopt);
    ASSERT_TRUE(movie->hasVideo());
    auto start = std::chrono::steady_clock::now();
    movie->play(640, 480, false);
    // The limit of 5 s turns a movie that never finishes into a failed check instead of a hanging
    // test.
    while (!movie->finished() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        sleepMs(20);
    }
    auto lasted = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(movie->finished());
    EXPECT_TRUE(ended);  // what wakes a wait in the event loop
    // The pictures have to keep their pace; a player that showed them as fast as they decode would
    // be done far sooner.
    EXPECT_GE(lasted, std::chrono::milliseconds(900));
    movie.reset();  // before the device it plays on
    EXPECT_TRUE(frames.closed);
    EXPECT_EQ(frames.count, 10);
    EXPECT_EQ(frames.width, 640);
    EXPECT_EQ(frames.height, 480);
    uint32_t red = (frames.centre >> 16) & 0xFF, green = (frames.centre >> 8) & 0xFF;
    EXPECT_GT(red, 200u);
    EXPECT_LT(green, 60u);
    MixedOutput out = finish();
    size_t sound = out.firstSound();
    EXPECT_GT(out.toneLevel(sound + out.at(0.1), out.at(0.3), 880), kHeard);
}

// open() gives nothing on success and the reason on failure. A file with sound alone still opens,
// also without an audio device, but reports no video.
TEST_F(AudioDevice, MissingMovieGivesTheReason) {
    FfmpegMovie movie([](const uint8_t*, int, int, int) {}, nullptr);
    auto failure = movie.open(dir.path() + "/none.avi", "none.avi");
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, ::testing::HasSubstr("No such file"));
    EXPECT_TRUE(movie.open(file("a.wav", toneWave(100)), "a.wav") == std::nullopt);
    EXPECT_FALSE(movie.hasVideo());
}

// The sound font named by the player comes first, then the configuration,
// then what is installed.
TEST(SoundFont, EnvironmentThenConfigurationThenInstalled) {
    GameDir home;
    home.write("mine.sf2", "font");
    home.write("config.sf2", "font");
    home.write("config/velkan/velkan.conf",
               "# fonts\nsoundfont = " + home.path() + "/config.sf2\n");
    ::setenv("XDG_CONFIG_HOME", (home.path() + "/config").c_str(), 1);
    ::setenv("VELKAN_SOUNDFONT", (home.path() + "/mine.sf2").c_str(), 1);
    EXPECT_EQ(findSoundFont(), home.path() + "/mine.sf2");
    ::setenv("VELKAN_SOUNDFONT", (home.path() + "/missing.sf2").c_str(), 1);
    // A font named in the environment but missing is not replaced by the configured one: the
    // search ends with no font.
    EXPECT_EQ(findSoundFont(), std::nullopt);
    ::unsetenv("VELKAN_SOUNDFONT");
    EXPECT_EQ(findSoundFont(), home.path() + "/config.sf2");
    ::setenv("XDG_CONFIG_HOME", (home.path() + "/nowhere").c_str(), 1);
    auto installed = findSoundFont();
    ASSERT_TRUE(installed);  // fluid-soundfont-gm is among the packages
    EXPECT_THAT(*installed, ::testing::StartsWith("/usr/share/"));
}

// Plays the game in the whole desktop program on the disk driver, in a window
// on Xvfb (or Qt's offscreen platform without it): its status, with what it
// mixed in "mixed.raw" and its standard error in "stderr". Its own runtime
// directory: a copy the developer is playing does not hold the one-copy lock
// against it.
int playInTheWindow(const GameDir& game) {
    const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + game.path() +
                                " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + game.path() +
                                "/mixed.raw " + VELKAN_BINARY + " " + game.path() + " 2>" +
                                game.path() + "/stderr";
    return std::system(command.c_str());
}

// A game's wave, then its movie, mixed on the disk driver.
TEST(DesktopGame, PlaysItsWaveAndItsMovie) {
    GameDir game;
    game.write("0.txt", "*define\ngame\n*start\nwave \"a.wav\"\nwait 400\navi \"m.avi\",0\nend\n");
    game.write("a.wav", toneWave(2000, 440));
    ASSERT_EQ(encodeAviMovie(game.path() + "/m.avi", 10, 880), "");
    ASSERT_EQ(playInTheWindow(game), 0) << game.read("stderr");
    MixedOutput out = MixedOutput::read(game.path() + "/mixed.raw", 44100);
    size_t wave = out.firstSound();
    ASSERT_LT(wave, out.left.size());
    EXPECT_GT(out.toneLevel(wave, out.at(0.2), 440), kHeard);
    EXPECT_LT(out.toneLevel(wave, out.at(0.2), 880), kAbsent);
    size_t movie = wave;
    while (movie < out.left.size() && out.toneLevel(movie, out.at(0.05), 880) < kHeard) {
        movie += out.at(0.01);
    }
    ASSERT_LT(movie, out.left.size());
    EXPECT_GE(movie, wave + out.at(0.35));  // after the wait
    // The wave goes on under the movie.
    EXPECT_GT(out.toneLevel(movie, out.at(0.1), 440), kHeard);
}

// The window's game plays its CD track, its MIDI and its MP3 at once.
TEST(DesktopGame, PlaysItsCdMidiAndMp3Together) {
    GameDir game;
    game.write("0.txt",
               "*define\ncdfadeout 0\ngame\n*start\nplay \"x.mid\"\nplay \"*1\"\nmp3 "
               "\"m.mp3\"\nwait 600\nend\n");
    game.write("x.mid", oneNoteMidi());
    game.write("cd/track01.wav", toneWave(3000, 440));
    ASSERT_EQ(encodeMp3Tone(game.path() + "/m.mp3", 2000, 660), "");
    ASSERT_EQ(playInTheWindow(game), 0) << game.read("stderr");
    MixedOutput out = MixedOutput::read(game.path() + "/mixed.raw", 44100);
    size_t mp3 = out.firstSound();
    while (mp3 < out.left.size() && out.toneLevel(mp3, out.at(0.05), 660) < kHeard) {
        mp3 += out.at(0.01);
    }
    ASSERT_LT(mp3, out.left.size());
    for (double hertz : {440.0, 261.63, 660.0}) {
        EXPECT_GT(out.toneLevel(mp3, out.at(0.1), hertz), kHeard) << hertz;
    }
}

// Looping MIDI files a synthesiser would end at once, or could not read,
// let the window's game go on to its end.
TEST(DesktopGame, BadLoopingMidiFilesDoNotHoldTheGame) {
    GameDir game;
    std::string tune = oneNoteMidi();
    std::string badByte = tune;
    badByte[27] = char(0xF4);
    game.write("empty.mid", midiFile(""));
    game.write("bad.mid", badByte);
    game.write("cut.mid", tune.substr(0, tune.size() - 3));
    game.write("r.mid", rmidFile(tune));
    game.write("0.txt",
               "*define\ngame\n*start\nplay \"empty.mid\"\nwait 300\nplay \"bad.mid\"\nwait "
               "300\nplay \"cut.mid\"\nwait 300\nplay \"r.mid\"\nwait 300\nend\n");
    ASSERT_EQ(playInTheWindow(game), 0) << game.read("stderr");
    EXPECT_LT(game.read("stderr").size(), 2000u);
}

}  // namespace
}  // namespace velkan::test
