// Music, wave, sound channels, MP3, sound plug-ins and movies, heard through
// the sound log of headless runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "archive_builder.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "platform/game_files.h"
#include "program/program.h"
#include "program/window_procedure.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "sound_fixtures.h"
#include "test_support.h"
#include "text/text_output.h"
#include "text/text_window.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Files = std::map<std::string, std::string>;

// The sounds every case may use.
Files soundFiles() {
    // The cases lean on what is here and what is not. Tracks 3 and 12 are the only CD tracks, so
    // 12 is the last one and 5 is missing unless a case adds it. A2.WAV and X2.MID are in capitals
    // because waves and MIDI files differ in how such names are found.
    return {{"a.wav", toneWave(300)},           {"b.wav", toneWave(300)},
            {"A2.WAV", toneWave(300)},          {"x.mid", oneNoteMidi()},
            {"X2.MID", oneNoteMidi()},          {"bgm.dir/y.mid", oneNoteMidi()},
            {"m.mp3", silentMp3(500)},          {"cd/track03.wav", toneWave(2000)},
            {"cd/track12.wav", toneWave(2000)}, {"movie.avi", aviHeaders(1000, true)},
            {"voice/hi.wav", toneWave(300)}};
}

// One script and the files it needs. The members are filled by position, so a case may stop after
// the body, but one that adds files must give an input first, even an empty one.
struct Game {
    std::string definitions;
    std::string body;
    std::string input = "";
    Files extra = {};

    // The case's own files are written after the shared ones, so that a case can put its own bytes
    // under a shared name, as the longer voice/hi.wav does. The definitions and the body are
    // pasted in as they are, so each of their lines must end with a newline, or it would run into
    // "game" or "end".
    GameRun run() const {
        GameDir dir;
        for (const auto& [name, bytes] : soundFiles()) dir.write(name, bytes);
        for (const auto& [name, bytes] : extra) dir.write(name, bytes);
        dir.write("0.txt", "*define\n" + definitions + "game\n*start\n" + body + "end\n");
        HeadlessOptions options = pluginsAllowed();
        std::istringstream in(input);
        options.input = parseInputScript(in);
        options.idleMs = 5000;
        return runGame(dir, std::move(options));
    }
};

// The log must match in full and in order, including the stops that come when the run ends.
struct LogCase {
    const char* what;
    Game game;
    std::vector<std::string> log;
};

// A run that fails ends this helper at once, so the cases after it are not tried; a log that
// differs is reported and the next case goes on. `what` is the only thing that tells the cases
// apart in a failure.
void expectLogs(const std::vector<LogCase>& cases) {
    for (const LogCase& c : cases) {
        GameRun run = c.game.run();
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_THAT(logActions(run.soundLog), ElementsAreArray(c.log)) << c.what;
    }
}

// The last number of a play line is 1 for a loop and 0 for once. Most logs end with a stop that no
// command asked for: the end of the run stops what still plays. A case that stops its sound itself
// must therefore show one stop and not two, as the second wavestop and the end of the run find
// nothing left to stop.
TEST(Music, CommandsAskThePlayersForWhatTheyName) {
    // The CD cases set cdfadeout 0, or cdfadeoff in config.txt, because a fade would put its
    // volume lines between the play and the stop. Names are logged as the script wrote them, with
    // their backslashes. Playing the CD track that already plays logs nothing, even when playonce
    // asks for it, while a wave or MIDI file is stopped and started anew.
    expectLogs({
        {"wave plays once", {"", "wave \"a.wav\"\n"}, {"wave-play a.wav 0", "wave-stop"}},
        {"waveloop loops", {"", "waveloop \"a.wav\"\n"}, {"wave-play a.wav 1", "wave-stop"}},
        {"a new wave stops the one playing",
         {"", "wave \"a.wav\"\nwave \"b.wav\"\n"},
         {"wave-play a.wav 0", "wave-stop", "wave-play b.wav 0", "wave-stop"}},
        {"an empty wave only stops",
         {"", "wave \"a.wav\"\nwave \"\"\nwait 10\n"},
         {"wave-play a.wav 0", "wave-stop"}},
        {"wavestop",
         {"", "wave \"a.wav\"\nwavestop\nwavestop\n"},
         {"wave-play a.wav 0", "wave-stop"}},
        {"a wave's extension in capitals is lowered",
         {"", "wave \"a2.wav\"\n"},
         {"wave-play a2.wav 0", "wave-stop"}},
        {"play loops a MIDI file, playonce does not",
         {"", "play \"x.mid\"\nplayonce \"x.mid\"\nplaystop\n"},
         {"midi-play x.mid 1", "midi-stop", "midi-play x.mid 0", "midi-stop"}},
        {"a dot in a directory name does not hide the MIDI file",
         {"", "play \"bgm.dir\\y.mid\"\n"},
         {"midi-play bgm.dir\\y.mid 1", "midi-stop"}},
        {"a CD track", {"cdfadeout 0\n", "play \"*3\"\nplaystop\n"}, {"cd-play 3 1", "cd-stop"}},
        {"cdfadeoff in config.txt stops it at once",
         {"", "play \"*3\"\nplaystop\n", "", {{"config.txt", "other\ncdfadeoff and more\n"}}},
         {"cd-play 3 1", "cd-stop"}},
        {"the track playing goes on",
         {"cdfadeout 0\n", "play \"*3\"\nplay \"*3\"\nplayonce \"*3\"\n"},
         {"cd-play 3 1", "cd-stop"}},
        {"a track past the last one plays the last",
         {"cdfadeout 0\n", "playonce \"*99\"\n"},
         {"cd-play 12 0", "cd-stop"}},
        {"track 0 stops the CD",
         {"cdfadeout 0\n", "play \"*3\"\nplay \"*0\"\nwait 10\n"},
         {"cd-play 3 1", "cd-stop"}},
        {"mp3 and mp3loop; an empty name stops",
         {"", "mp3 \"m.mp3\"\nmp3loop \"m.mp3\"\nmp3 \"\"\nwait 10\n"},
         {"mp3-play m.mp3 0", "mp3-stop", "mp3-play m.mp3 1", "mp3-stop"}},
        {"stop stops the CD, the MIDI, the wave and the MP3",
         {"cdfadeout 0\n",
          "play \"*3\"\nplay \"x.mid\"\nwave \"a.wav\"\nmp3 \"m.mp3\"\nstop\nwait 10\n"},
         {"cd-play 3 1", "midi-play x.mid 1", "wave-play a.wav 0", "mp3-play m.mp3 0", "cd-stop",
          "midi-stop", "wave-stop", "mp3-stop"}},
        {"a voice", {"", "vhi\n"}, {"wave-play voice\\hi.wav 0", "wave-stop"}},
        {"mpegplay does nothing", {"", "mpegplay \"movie.mpg\"\n"}, {}},
    });
}

// The CD, the MIDI and the MP3 are devices of their own: none stops
// another, and the CD track still loops at its end.
TEST(Music, CdMidiAndMp3PlayTogether) {
    // The wait of 2500 ms passes the end of the 2000 ms track once, which gives the second
    // cd-play; the next would come at 4000. The MP3 ends several times in that span, but its loop
    // adds no line to the log.
    expectLogs({{"all three",
                 {"cdfadeout 0\n", "play \"*3\"\nplay \"x.mid\"\nmp3loop \"m.mp3\"\nwait 2500\n"},
                 {"cd-play 3 1", "midi-play x.mid 1", "mp3-play m.mp3 1", "cd-play 3 1", "cd-stop",
                  "midi-stop", "mp3-stop"}}});
}

// Without track files nothing plays, though the fade still takes its time.
TEST(Music, NoCdTrackFileMeansNoCd) {
    // The directory holds the script alone, without the shared sounds. The timer is set to zero
    // just before playstop and read just after, so %1 holds the time the stop took, which must be
    // about the full second of a fade.
    GameDir dir;
    dir.write("0.txt",
              "*define\ngame\n*start\nplay \"*1\"\nresettimer\nplaystop\ngettimer %1\nend\n");
    GameRun none = runGame(dir);
    ASSERT_EQ(none.status, 0) << none.messages;
    EXPECT_THAT(soundRequests(none.soundLog, "cd-play"), IsEmpty());
    EXPECT_THAT(soundRequests(none.soundLog, "cd-stop"), IsEmpty());
    EXPECT_GE(none.engine->vars.numeric[1], 990);
}

// The fade lowers the volume in a hundred steps over cdfadeout ms, then
// stops and puts the volume back.
TEST(Music, CdFadesOutOverItsTime) {
    // No cdfadeout is given here, so the fade has its default length.
    GameRun run = Game{"", "play \"*3\"\nplaystop\n"}.run();
    ASSERT_EQ(run.status, 0) << run.messages;
    std::vector<std::string> expected = {"cd-play 3 1"};
    // The first step already lowers the volume to 99 and the last one is the stop itself, so there
    // are 99 volume lines and no "cd-volume 0".
    for (int percent = 99; percent >= 1; --percent) {
        expected.push_back("cd-volume " + std::to_string(percent));
    }
    expected.insert(expected.end(), {"cd-stop", "cd-volume 100"});
    EXPECT_THAT(logActions(run.soundLog), ElementsAreArray(expected));
    // Measured from the first volume line, not from the command, the fade spans 99 of its hundred
    // steps. At 10 ms a step that is 990 ms, and the bounds leave one step on each side.
    long long fade = timeOf(run.soundLog, "cd-stop") - timeOf(run.soundLog, "cd-volume 99");
    EXPECT_GE(fade, 980);
    EXPECT_LE(fade, 1000);
}

// A track that ends starts again when it loops, at once and unfaded.
TEST(Music, LoopingCdTrackStartsAgainAtItsEnd) {
    // Within 4500 ms a track of 2000 ms starts at 0, 2000 and 4000, so the loop gives three plays
    // and playonce one.
    for (bool loop : {true, false}) {
        GameRun run =
            Game{"", std::string(loop ? "play" : "playonce") + " \"*3\"\nwait 4500\n"}.run();
        ASSERT_EQ(run.status, 0) << run.messages;
        std::vector<std::string> plays = soundRequests(run.soundLog, "cd-play");
        EXPECT_EQ(plays.size(), loop ? 3u : 1u);
        if (!loop) continue;
        std::istringstream lines(run.soundLog);
        std::vector<long long> times;
        for (std::string line; std::getline(lines, line);) {
            // stoll reads the time at the start of the line and stops at the space, so the line
            // need not be cut first. The spaces around the name keep it from matching part of a
            // longer word.
            if (line.find(" cd-play ") != std::string::npos) times.push_back(std::stoll(line));
        }
        EXPECT_EQ(times[1] - times[0], 2000);
        EXPECT_EQ(times[2] - times[1], 2000);
    }
}

// The encoder's information frame at the start of an MP3 file is no sound:
// a looping track starts again after its frames of sound only.
TEST(Music, Mp3TrackLastsItsSoundFramesOnly) {
    // Asked for 1000 ms, the fixture makes 40 frames, the first of them the Xing frame. The 39
    // others hold 44928 samples, which is 1018 ms at 44,100 Hz; counting all 40 would give 1044.
    // The wait of 1500 ms leaves room for one restart, as a second would come after 2036 ms.
    Files tracks = {{"cd/track05.mp3", silentMp3WithXingFrame(1000)}};
    GameRun run = Game{"", "play \"*5\"\nwait 1500\n", "", tracks}.run();
    ASSERT_EQ(run.status, 0) << run.messages;
    std::istringstream lines(run.soundLog);
    std::vector<long long> times;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" cd-play ") != std::string::npos) times.push_back(std::stoll(line));
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[1] - times[0], 1018);  // 39 frames of 1,152 samples at 44,100 Hz
}

// What a synthesiser would end at once, and so restart at once when it
// loops, is not given to it; an RMID file's inner file is.
TEST(Music, OnlyWholeMidiFilesThatLastArePlayed) {
    std::string tune = oneNoteMidi();
    std::string badStatus = tune;
    // The file header takes 14 bytes and the track's tag and length 8, so the events start at 22.
    // The note on fills 22 to 25, and 26 is the delta time before this status byte.
    badStatus[27] = char(0xF4);  // the note's end becomes an undefined status
    std::string longTrack = tune;
    // Byte 21 is the low byte of the track's length, which goes from 12 to 13 while the data stays
    // 12 bytes long.
    longTrack[21] = char(longTrack[21] + 1);  // the track runs past the file
    // Each entry spoils one thing in a tune that would otherwise play. The first two are well
    // formed but last no time; the others break the structure: a lost end, a wrong status or
    // length, a data byte with no status to repeat, or a header with no track after it.
    const std::pair<const char*, std::string> refused[] = {
        {"only the end of track", midiFile("")},
        {"notes that end where they start",
         midiFile(std::string("\x00\x90\x3C\x64\x00\x80\x3C\x40", 8))},
        {"cut short", tune.substr(0, tune.size() - 3)},
        {"an undefined status", badStatus},
        {"a track longer than the file", longTrack},
        {"running status with nothing before", midiFile(std::string("\x00\x3C\x64", 3))},
        {"no track", tune.substr(0, 14)},
    };
    for (const auto& [what, bytes] : refused) {
        // A refused file is passed over quietly: the script goes on to its end with status 0, and
        // the log shows neither a play nor a stop. A missing file, by contrast, ends the run with
        // an error.
        GameRun run = Game{"", "play \"bad.mid\"\nwait 10\n", "", {{"bad.mid", bytes}}}.run();
        ASSERT_EQ(run.status, 0) << what << "\n" << run.messages;
        EXPECT_THAT(logActions(run.soundLog), IsEmpty()) << what;
    }
    expectLogs({{"an RMID file",
                 {"", "play \"r.mid\"\n", "", {{"r.mid", rmidFile(tune)}}},
                 {"midi-play r.mid 1", "midi-stop"}}});
}

// A full restart stops the CD track and the MP3 before it forgets them.
TEST(Music, FullRestartStopsTheMusicItForgets) {
    // The engine is driven by hand here, since the log has to be read right after the
    // initialisation pass, while the engine still lives. No stop command is given, so both stops
    // in the log come from that pass. If it cleared the names first, nothing would be left to tell
    // it what to stop.
    GameDir dir;
    for (const auto& [name, bytes] : soundFiles()) dir.write(name, bytes);
    dir.write("0.txt", "*define\ngame\n*start\nend\n");
    TestEngine t(dir.path());
    Engine& e = *t.engine;
    // Set on the engine itself in place of a cdfadeout command, so that the CD stops without
    // volume lines.
    e.sound.cdFadeOutMs = 0;
    runCommand(e, "play", "\"*3\"");
    runCommand(e, "mp3loop", "\"m.mp3\"");
    initialisationPass(e);
    EXPECT_THAT(logActions(t.soundLog()),
                ElementsAre("cd-play 3 1", "mp3-play m.mp3 1", "cd-stop", "mp3-stop"));
}

TEST(Music, StopForgetsTheNames) {
    // The run hands back its engine, so the names can be read after the script has ended. Each of
    // the three commands fills one name, and the one stop must empty them all.
    GameRun run = Game{"", "play \"x.mid\"\nwave \"a.wav\"\nmp3 \"m.mp3\"\nstop\nend\n"}.run();
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->sound.midiName, "");
    EXPECT_EQ(run.engine->sound.waveName, "");
    EXPECT_EQ(run.engine->sound.mp3Name, "");
}

// The voice of the shortcut stops at the next click; a wave command clears
// that mark.
TEST(Music, VoiceStopsAtTheNextClick) {
    // The voice is 3000 ms long so that it cannot end by itself before the click at 1500 ms or the
    // end of the script. Alone, it must stop within 100 ms of the click. With waveloop after it,
    // the voice is stopped as the new wave starts, well before the first wait is over.
    for (bool waveAfter : {false, true}) {
        std::string body = "vhi\n" + std::string(waveAfter ? "waveloop \"a.wav\"\n" : "") +
                           "wait 1000\nmov %1,1\nwait 1000\n";
        GameRun run =
            Game{"", body, "wait 1500\nclick\n", {{"voice/hi.wav", toneWave(3000)}}}.run();
        ASSERT_EQ(run.status, 0) << run.messages;
        std::vector<std::string> actions = logActions(run.soundLog);
        ASSERT_GE(actions.size(), 2u);
        long long stop = timeOf(run.soundLog, "wave-stop");
        if (waveAfter) {
            EXPECT_THAT(actions, ElementsAre("wave-play voice\\hi.wav 0", "wave-stop",
                                             "wave-play a.wav 1", "wave-stop"));
            EXPECT_LT(stop, 1000);
        } else {
            EXPECT_GE(stop, 1500);
            EXPECT_LT(stop, 1600);
        }
    }
}

// The menu's WAVE item, skip mode and mode_wave_demo, set on the engine.
TEST(Music, WaveSettingsDecideWhetherWavesAndChannelsLoad) {
    // `menu` is the command number sent as if the menu item were chosen, and `plays` says whether
    // both a wave and a channel must be heard. The last two cases differ only in `demo`, which
    // shows that mode_wave_demo lifts the silence of skip mode.
    struct Case {
        const char* what;
        int menu;
        bool skip;
        bool demo;
        bool plays;
    };
    const Case cases[] = {
        {"WAVE on", 40017, false, false, true},
        {"WAVE off", 40018, false, false, false},
        {"skip mode", 40017, true, false, false},
        {"skip mode after mode_wave_demo", 40017, true, true, true},
    };
    GameDir dir;
    dir.write("a.wav", toneWave(100));
    for (const Case& c : cases) {
        // A new engine for each case keeps the menu, skip and demo settings of one from reaching
        // the next.
        TestEngine t(dir.path());
        Engine& e = *t.engine;
        windowProcedure(e, HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, c.menu});
        e.input.skipMode = c.skip;
        // mode_wave_demo belongs to the definitions, so the phase is switched on around it and off
        // again before the sounds are asked for.
        e.exec.definitionPhase = true;
        if (c.demo) runCommand(e, "mode_wave_demo", "");
        e.exec.definitionPhase = false;
        runCommand(e, "wave", "\"a.wav\"");
        runCommand(e, "dwave", "1,\"a.wav\"");
        std::vector<std::string> expected;
        // When the sounds are held back the expected list stays empty: the commands must leave no
        // line at all, not even a stop.
        if (c.plays) expected = {"wave-play a.wav 0", "channel-play 1 a.wav 0"};
        EXPECT_THAT(logActions(t.soundLog()), ElementsAreArray(expected)) << c.what;
    }
}

TEST(Channels, CommandsLoadPlayAndStopTheirChannels) {
    // Channels 0 and 49 are the first and the last. A channel that was loaded but not played still
    // gets a stop at the end, while one whose file could not be used gets none, which is how the
    // log tells the two apart. In list.wav the 24 bytes are a RIFF header, "WAVE" and a LIST chunk
    // of four bytes; substr(12) then drops the tone's own header, so its format chunk comes next.
    expectLogs({
        {"dwave plays once, dwaveloop loops",
         {"", "dwave 0,\"a.wav\"\ndwaveloop 49,\"b.wav\"\n"},
         {"channel-play 0 a.wav 0", "channel-play 49 b.wav 1", "channel-stop 0",
          "channel-stop 49"}},
        {"dwaveplay on an empty channel plays nothing, nor does a later load",
         {"", "dwaveplay 2\ndwaveload 2,\"a.wav\"\nwait 10\n"},
         {"channel-stop 2"}},
        {"dwaveload, then dwaveplay and dwaveplayloop",
         {"", "dwaveload 2,\"a.wav\"\ndwaveplay 2\ndwaveplayloop 2\n"},
         {"channel-play 2 a.wav 0", "channel-play 2 a.wav 1", "channel-stop 2"}},
        {"a stopped channel is empty",
         {"", "dwave 3,\"a.wav\"\ndwavestop 3\ndwaveplay 3\nwait 10\n"},
         {"channel-play 3 a.wav 0", "channel-stop 3"}},
        {"an empty name stops the channel",
         {"", "dwave 3,\"a.wav\"\ndwave 3,\"\"\nwait 10\n"},
         {"channel-play 3 a.wav 0", "channel-stop 3"}},
        {"a new load stops the channel first",
         {"", "dwave 3,\"a.wav\"\ndwave 3,\"b.wav\"\n"},
         {"channel-play 3 a.wav 0", "channel-stop 3", "channel-play 3 b.wav 0", "channel-stop 3"}},
        {"a chunk before the format is passed over",
         {"",
          "dwave 4,\"list.wav\"\n",
          "",
          {{"list.wav",
            std::string("RIFF\x40\0\0\0WAVELIST\4\0\0\0abcd", 24) + toneWave(100).substr(12)}}},
         {"channel-play 4 list.wav 0", "channel-stop 4"}},
        {"a file without a format loads nothing",
         {"", "dwave 4,\"bad.wav\"\ndwaveplay 4\n", "", {{"bad.wav", "RIFF....WAVEdata"}}},
         {}},
        {"dsound first changes nothing",
         {"dsound\n", "dwave 0,\"a.wav\"\n"},
         {"channel-play 0 a.wav 0", "channel-stop 0"}},
    });
}

// The buffer holds the file's sound data, found by its chunk, then the
// silence of its format, and the format's whole chunk goes with it.
TEST(Channels, BuffersHoldTheSoundThenTheFormatsSilence) {
    // `silence` is the byte that stands for no sound in the format: 0x80 is the middle of unsigned
    // 8-bit samples, and mu-law writes a sample of 0 as 0xFF. `extension` counts what follows the
    // 16 common bytes of the format, with its own size field: 2 + 32 for MS ADPCM and 2 + 22 for
    // the extensible kind.
    struct Case {
        const char* what;
        std::string wave;
        uint8_t silence;
        size_t extension;
    };
    const Case cases[] = {
        {"16-bit PCM", toneWave(100), 0x00, 0},
        {"8-bit PCM", toneWaveOf(WaveKind::Pcm8, 100), 0x80, 0},
        {"mu-law", toneWaveOf(WaveKind::MuLaw, 100), 0xFF, 0},
        {"MS ADPCM", toneWaveOf(WaveKind::MsAdpcm, 100), 0x00, 34},
        {"extensible", toneWaveOf(WaveKind::Extensible24BitSixChannels, 100), 0x00, 24},
    };
    GameDir dir;
    for (const Case& c : cases) {
        // The text is chosen for its last four letters. A reader that searched for "data" instead
        // of walking from chunk to chunk would stop inside the comment and take the wrong bytes
        // for sound.
        dir.write("a.wav", withListText(c.wave, "metadata"));
        auto sound = readChannelSound(dir.path() + "/a.wav");
        ASSERT_TRUE(sound) << c.what;
        EXPECT_EQ(sound->format.extension.size(), c.extension) << c.what;
        // The expected bytes come from the wave before the list was added; 8 skips the chunk's tag
        // and size.
        size_t dataAt = c.wave.find("data", 12) + 8;
        size_t dataLength = c.wave.size() - dataAt;
        // More than 100 bytes must follow the sound. The first and the last of them are checked,
        // so the padding has to start right at the end of the data and reach the end of the
        // buffer.
        ASSERT_GT(sound->buffer.size(), dataLength + 100) << c.what;
        EXPECT_EQ(std::string(sound->buffer.begin(), sound->buffer.begin() + long(dataLength)),
                  c.wave.substr(dataAt))
            << c.what;
        EXPECT_EQ(sound->buffer[dataLength], c.silence) << c.what;
        EXPECT_EQ(sound->buffer.back(), c.silence) << c.what;
    }
}

// se\c.wav is only in the archive, not among the shared files, so both commands must have read it
// from there. At the end of the run the channel is stopped before the wave.
TEST(Channels, ChannelsComeFromArchivesToo) {
    Files archive = {{"arc.vka", vkaArchive({storedMember("se\\c.wav", toneWave(100))})}};
    GameRun run =
        Game{"vka\n", "dwave 5,\"se\\c.wav\"\nwave \"se\\c.wav\"\nwait 10\n", "", archive}.run();
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_THAT(logActions(run.soundLog),
                ElementsAre("channel-play 5 se\\c.wav 0", "wave-play se\\c.wav 0", "channel-stop 5",
                            "wave-stop"));
}

// Automatic mode waits for a wave played once and for a voice played once
// on channel 0; looping ones do not hold it.
TEST(SoundWaits, AutomaticModeWaitsForWavesAndVoices) {
    // `command` is what comes before the file name, with the channel if it takes one. Text alone
    // holds automatic mode for about 1000 ms, so a time near 2000 means that it waited for the
    // sound of 2000 ms.
    struct Case {
        const char* what;
        const char* command;
        uint32_t atLeast;
    };
    const Case cases[] = {
        {"a wave", "wave", 2000},
        {"a looping wave", "waveloop", 1000},
        {"a voice on channel 0", "dwave 0,", 2000},
        {"a looping voice", "dwaveloop 0,", 1000},
        {"a sound on another channel", "dwave 1,", 1000},
    };
    GameDir dir;
    dir.write("long.wav", toneWave(2000));
    for (const Case& c : cases) {
        TestEngine t(dir.path());
        Engine& e = *t.engine;
        // No program runs here to set up the screen and the text window, which the text output
        // below draws on. A text speed of 0 keeps the drawing of the character out of the measured
        // time.
        createScreenSurfaces(e);
        resetTextWindow(e);
        e.text.window.textSpeed = 0;
        e.input.autoMode = true;
        std::string command = c.command;
        // Splits "dwave 0," into the command and the start of its arguments, giving 0,"long.wav".
        // Without a space, npos makes the first substr take the whole command, and the file name
        // is the only argument.
        size_t space = command.find(' ');
        std::string arguments =
            (space == std::string::npos ? "" : command.substr(space + 1)) + "\"long.wav\"";
        runCommand(e, command.substr(0, space), arguments);
        uint32_t start = e.host.clock().nowMs();
        outputText(e, "あ@");
        uint32_t elapsed = e.host.clock().nowMs() - start;
        EXPECT_GE(elapsed, c.atLeast) << c.what;
        EXPECT_LT(elapsed, c.atLeast + 150) << c.what;
    }
}

// A voice's end, queued while nothing looked at the queue (an effect sleeps
// without pumping), ends no later voice's wait, and is kept when another
// channel starts: automatic mode waits for channel 0's own end.
TEST(SoundWaits, AutomaticModeWaitsForTheVoiceThatPlaysNow) {
    // `below` is needed only where waiting too long is the mistake to catch; UINT32_MAX leaves the
    // other case open above.
    struct Case {
        const char* what;
        const char* second;  // the channel and wave that start 500 ms in
        uint32_t atLeast;
        uint32_t below;
    };
    const Case cases[] = {
        {"a second voice on channel 0", "0,\"long.wav\"", 2000, UINT32_MAX},
        {"a sound on channel 1", "1,\"long.wav\"", 1000, 1150},
    };
    for (const Case& c : cases) {
        GameDir dir;
        dir.write("short.wav", toneWave(100));
        dir.write("long.wav", toneWave(2000));
        TestEngine t(dir.path());
        Engine& e = *t.engine;
        createScreenSurfaces(e);
        resetTextWindow(e);
        e.text.window.textSpeed = 0;
        e.input.autoMode = true;
        runCommand(e, "dwave", "0,\"short.wav\"");
        // The first voice lasts 100 ms, so its end is already waiting in the queue when the second
        // sound starts. In the first case that old end must not be taken for the end of the new
        // voice. In the second it must not be thrown away, or automatic mode would go on waiting
        // for a voice that is long over.
        e.host.clock().sleepMs(500);
        runCommand(e, "dwave", c.second);
        uint32_t start = e.host.clock().nowMs();
        outputText(e, "あ@");
        uint32_t elapsed = e.host.clock().nowMs() - start;
        EXPECT_GE(elapsed, c.atLeast) << c.what;
        EXPECT_LT(elapsed, c.below) << c.what;
    }
}

// The test plug-in as the game ships it.
constexpr const char* kSoundPlugin = "plugins/snd.so";

// The plug-in is named with a backslash in the script and a slash on disk. The part after the bar
// is the extension it serves, in either case of letters. The log shows the name from the script,
// not that of the converted file. A plug-in that cannot be loaded is no error: the run ends with
// status 0 and plays nothing.
TEST(SoundPlugins, ConvertOtherKindsIntoTempDir) {
    std::string plugin = "plugins\\snd.so";
    Files files = {{"a.snd", "SND!" + toneWave(100)},
                   {"n.snd2", "SND!" + oneNoteMidi()},
                   {kSoundPlugin, fileBytes(VELKAN_TEST_SOUND_PLUGIN)}};
    expectLogs({
        {"a wave",
         {"soundpressplgin \"" + plugin + "|SND\"\n", "wave \"a.snd\"\n", "", files},
         {"wave-play a.snd 0", "wave-stop"}},
        {"a channel",
         {"soundpressplgin \"" + plugin + "|snd\"\n", "dwave 1,\"a.snd\"\n", "", files},
         {"channel-play 1 a.snd 0", "channel-stop 1"}},
        {"a MIDI file",
         {"soundpressplgin \"" + plugin + "|snd2\"\n", "play \"n.snd2\"\n", "", files},
         {"midi-play n.snd2 1", "midi-stop"}},
        {"the first entry for an extension serves it",
         {"soundpressplgin \"" + plugin + "|snd\"\nsoundpressplgin \"missing.so|snd\"\n",
          "wave \"a.snd\"\n", "", files},
         {"wave-play a.snd 0", "wave-stop"}},
        {"a plug-in that cannot be loaded plays nothing",
         {"soundpressplgin \"missing.so|snd\"\n", "wave \"a.snd\"\ndwave 1,\"a.snd\"\n", "", files},
         {}},
    });
}

TEST(SoundPlugins, TheConversionIsDeletedWhenTheWaveStops) {
    GameDir dir;
    dir.write("a.snd", "SND!" + toneWave(100));
    dir.write(kSoundPlugin, fileBytes(VELKAN_TEST_SOUND_PLUGIN));
    TestEngine t(dir.path(), pluginsAllowed());
    Engine& e = *t.engine;
    // The slash at the end is needed because file names are joined straight on to tempDir, as in
    // the checks below. The directory has to exist before the wave is converted into it.
    e.resources.tempDir = dir.path() + "/tmp/";
    std::filesystem::create_directory(e.resources.tempDir);
    e.exec.definitionPhase = true;
    runCommand(e, "soundpressplgin", "\"plugins\\snd.so|snd\"");
    e.exec.definitionPhase = false;
    runCommand(e, "wave", "\"a.snd\"");
    // The converted file has to stay for as long as the wave plays from it, so it is looked for
    // both before and after the stop.
    EXPECT_TRUE(std::filesystem::exists(e.resources.tempDir + "Velktmp.wav"));
    runCommand(e, "wavestop", "");
    EXPECT_FALSE(std::filesystem::exists(e.resources.tempDir + "Velktmp.wav"));
}

// The bounds are in milliseconds from movie-play to movie-stop. The movie has 25 frames of 40 ms,
// so it lasts 1000 ms, and 60 ms are left for the end to be noticed.
TEST(Movies, PlayToTheirEndOrUntilAClickWhenAllowed) {
    struct Case {
        const char* what;
        std::string command;
        std::string input;
        long long lastsAtLeast;
        long long lastsBelow;
    };
    const Case cases[] = {
        {"to its end", "avi \"movie.avi\",0", "", 1000, 1060},
        {"clicks are ignored without skipping", "avi \"movie.avi\",0", "wait 300\nclick\n", 1000,
         1060},
        {"a click ends it", "avi \"movie.avi\",1", "wait 300\nclick\n", 300, 360},
        {"Enter ends it too", "avi \"movie.avi\",1", "wait 300\nkey enter\n", 300, 360},
    };
    // The movie starts at the first click.
    for (const Case& c : cases) {
        // The first click, at 1000 ms, is used up by the script's click command. The waits in the
        // case's own input are therefore counted from about the start of the movie, and a click
        // after 300 ms ends it at 300, not at 1300.
        GameRun run = Game{"", "click\n" + c.command + "\n", "wait 1000\nclick\n" + c.input}.run();
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        // The command's last character is its skip flag, which the log repeats after the name.
        // timeOf compares the whole line, so the flag must be part of what it looks for.
        std::string skip = c.command.back() == '1' ? " 1" : " 0";
        EXPECT_THAT(logActions(run.soundLog),
                    ElementsAre("movie-play movie.avi" + skip, "movie-stop"))
            << c.what;
        long long lasted = timeOf(run.soundLog, "movie-stop") -
                           timeOf(run.soundLog, "movie-play movie.avi" + skip);
        EXPECT_GE(lasted, c.lastsAtLeast) << c.what;
        EXPECT_LT(lasted, c.lastsBelow) << c.what;
    }
}

// What the window plays, a headless run plays for as long.
TEST(Movies, MpegAndMp4MoviesPlayForTheirLength) {
    // The length is told in the file's own units: 135000 ticks of 1/90000 second between the two
    // packs, and 900 units of 1/600 second in the MP4 header.
    const std::pair<const char*, std::string> movies[] = {
        {"m.mpg", mpegPacks(1500)},
        {"m.mp4", mp4Headers(1500, true)},
    };
    for (const auto& [name, bytes] : movies) {
        std::string command = std::string("avi \"") + name + "\",0\n";
        GameRun run = Game{"", command, "", {{name, bytes}}}.run();
        ASSERT_EQ(run.status, 0) << name << run.messages;
        std::string play = std::string("movie-play ") + name + " 0";
        EXPECT_THAT(logActions(run.soundLog), ElementsAre(play, "movie-stop")) << name;
        long long lasted = timeOf(run.soundLog, "movie-stop") - timeOf(run.soundLog, play);
        EXPECT_GE(lasted, 1500) << name;
        EXPECT_LT(lasted, 1560) << name;
    }
    // The same MP4 headers with a sound track only: a movie without pictures is an error whatever
    // its container, as with the AVI file in the error cases below.
    GameRun sound = Game{"", "avi \"s.mp4\",0\n", "", {{"s.mp4", mp4Headers(500, false)}}}.run();
    EXPECT_THAT(sound.messages, HasSubstr("AVI Error 2"));
}

// A host that remembers when the window was shown and what.
class PresentRecorder : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    // The picture goes to the base class first, so the host behaves as it would without the
    // recorder. Only an area that covers the whole window is remembered; a partial update would
    // not prove that the scene is back.
    void present(const Picture& windowSurface, const Rect& area) override {
        HeadlessHost::present(windowSurface, area);
        if (area.left == 0 && area.top == 0 && area.right >= windowSurface.width &&
            area.bottom >= windowSurface.height) {
            lastWholeMs = clock().nowMs();
            lastWholeCorner = pixelAt(windowSurface, 0, 0);
        }
    }
    // Stays 0 until the whole window has been shown once.
    uint64_t lastWholeMs = 0;
    Bgr lastWholeCorner{};
};

TEST(Movies, TheWindowShowsTheSceneAgainWhenTheMovieEnds) {
    struct Case {
        const char* what;
        const char* command;
        const char* input;
    };
    const Case cases[] = {
        {"at its end", "avi \"movie.avi\",0", ""},
        {"clicked away", "avi \"movie.avi\",1", "wait 1300\nclick\n"},
    };
    for (const Case& c : cases) {
        GameDir dir;
        dir.write("movie.avi", aviHeaders(1000, true));
        dir.write("0.txt",
                  std::string(kEmptyDefinitions) + "bg #00ff00,1\n" + c.command + "\nend\n");
        // The options keep pointers to these two streams, so they are declared before the host and
        // the engine and outlive both.
        std::ostringstream messages, soundLog;
        HeadlessOptions options;
        std::istringstream in(c.input);
        options.input = parseInputScript(in);
        options.messages = &messages;
        options.soundLog = &soundLog;
        // runGame is not used here, because the test needs a host of its own kind and has to read
        // it after the run.
        PresentRecorder host(std::move(options));
        Engine engine(host, dir.path());
        ASSERT_EQ(runProgram(engine), 0) << c.what << messages.str();
        const long long stopped = timeOf(soundLog.str(), "movie-stop");
        // timeOf gives -1 when no movie-stop was logged, and the cast below would turn that into a
        // huge number and hide the cause.
        ASSERT_GE(stopped, 0) << c.what << soundLog.str();
        // The last full showing must come at or after the stop, and its corner must have the green
        // of the bg command. An earlier showing of the scene, before the movie, does not count.
        EXPECT_GE(host.lastWholeMs, uint64_t(stopped)) << c.what;
        EXPECT_EQ(host.lastWholeCorner, (Bgr{0, 255, 0})) << c.what << ": the scene";
    }
}

TEST(SoundErrors, MissingFilesAndBadSettingsEndTheRun) {
    std::string tooMany;
    // The 51 entries need different extensions, x0 to x50, to be settings of their own. The file
    // p.so does not exist, but that is not what ends the run.
    for (int n = 0; n < 51; ++n) tooMany += "soundpressplgin \"p.so|x" + std::to_string(n) + "\"\n";
    const std::string loadError = "ロードエラー";
    // A Game whose run must fail, with the title and the first words of its error. An empty
    // message means that only the title is checked.
    struct Case {
        const char* what;
        Game game;
        std::string title;
        std::string message;
    };
    // The files behind x2.mid and m.mp3 are among the shared ones, yet both report that the file
    // cannot be opened, since no plug-in serves them. The file A2.WAV, asked for as a2.wav, does
    // play as a wave.
    const Case cases[] = {
        {"a missing wave",
         {"", "wave \"none.wav\"\n"},
         loadError,
         "ファイルnone.wavを開けません。"},
        {"a missing MIDI file",
         {"", "play \"none.mid\"\n"},
         loadError,
         "ファイルnone.midを開けません。"},
        {"a missing MP3",
         {"", "mp3loop \"none.mp3\"\n"},
         loadError,
         "ファイルnone.mp3を開けません。"},
        {"a missing channel sound",
         {"", "dwaveload 1,\"none.wav\"\n"},
         loadError,
         "ファイルnone.wavを開けません。"},
        {"a missing movie",
         {"", "avi \"none.avi\",1\n"},
         loadError,
         "ファイルnone.aviを開けません。"},
        {"a MIDI extension in capitals has no plug-in",
         {"", "play \"x2.mid\"\n"},
         loadError,
         "ファイルx2.midを開けません。"},
        {"a wave kind without a plug-in",
         {"", "wave \"m.mp3\"\n"},
         loadError,
         "ファイルm.mp3を開けません。"},
        {"the 51st sound plug-in",
         {tooMany, ""},
         "エラー",
         "Sound press plug-in設定が多すぎます。"},
        {"a channel past the last",
         {"", "dwave 50,\"a.wav\"\n"},
         "エラー",
         "サウンドチャンネルは０から４９までです。"},
        {"a negative channel",
         {"", "dwavestop -1\n"},
         "エラー",
         "サウンドチャンネルは０から４９までです。"},
        {"a CD track without its file", {"", "play \"*5\"\n"}, "CD-DA再生エラー", "Track 5"},
        {"a CD track that lasts no time, which would start again at once",
         {"", "play \"*4\"\n", "", {{"cd/track04.wav", toneWave(0)}}},
         "CD-DA再生エラー",
         "Track 4"},
        {"no movie", {"", "avi \"a.wav\",0\n"}, "AVI Error 1", ""},
        {"a movie without pictures",
         {"", "avi \"sound.avi\",0\n", "", {{"sound.avi", aviHeaders(500, false)}}},
         "AVI Error 2",
         ""},
    };
    for (const Case& c : cases) {
        GameRun run = c.game.run();
        EXPECT_EQ(run.status, 1) << c.what;
        // Only the start is compared, so text after the expected message does not matter. EXPECT
        // lets the remaining cases run after one has failed.
        EXPECT_THAT(run.messages, ::testing::StartsWith(utf8(c.title) + "\n" + utf8(c.message)))
            << c.what;
    }
}

// The error stops everything: the log ends with the stops.
TEST(SoundErrors, AnErrorStopsEverythingThatPlays) {
    GameRun run = Game{"",
                       "play \"*3\"\nplay \"x.mid\"\nwaveloop \"a.wav\"\ndwave 7,\"b.wav\"\nmp3 "
                       "\"m.mp3\"\nwave \"none.wav\"\n"}
                      .run();
    EXPECT_EQ(run.status, 1);
    // The last command stops a.wav before it finds its own file missing, so that wave-stop comes
    // ahead of the stops that the error brings. The CD stops without a fade, although no cdfadeout
    // is set, and so leaves no volume lines.
    EXPECT_THAT(logActions(run.soundLog),
                ElementsAre("cd-play 3 1", "midi-play x.mid 1", "wave-play a.wav 1",
                            "channel-play 7 b.wav 0", "mp3-play m.mp3 0", "wave-stop", "cd-stop",
                            "midi-stop", "channel-stop 7", "mp3-stop"));
}

// The same kinds of failure as above, in one script: five missing files, then two files that exist
// but have no converter. The mov at the end proves that the script got past them all.
TEST(SoundErrors, NoloaderrorSilencesMissingFilesAndConverters) {
    GameRun run =
        Game{"noloaderror\n",
             "wave \"none.wav\"\nplay \"none.mid\"\nmp3 \"none.mp3\"\ndwave 1,\"none.wav\"\n"
             "avi \"none.avi\",0\nplay \"x2.mid\"\nwave \"m.mp3\"\nmov %1,1\n"}
            .run();
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[1], 1);
    EXPECT_THAT(logActions(run.soundLog), IsEmpty());
}

}  // namespace
}  // namespace velkan::test
