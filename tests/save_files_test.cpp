/*
 * Plays small headless games against the save files in a scratch folder and checks what comes
 * back: screen, variables, engine state, sound log and file bytes. Saves come either from a game's
 * own `savegame` or from a builder that lays out the fields by hand, so the format is checked
 * apart from the code that writes it. With a hand-made save the stored script position must match
 * the length of the text in front of the line to go on from. The script, the pictures and
 * `save1.dat` have to be in the folder before the run that uses them. The last tests look at when
 * the state to be saved is taken, and compare that copy with the live engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/limits.h"
#include "persist/field_stream.h"
#include "persist/save_files.h"
#include "persist/save_point.h"
#include "persist/save_state.h"
#include "save_test_support.h"
#include "scene_games.h"
#include "sound_fixtures.h"

namespace velkan::test {
namespace {

// The game of every save test: the first run plays and saves, a later run
// finds the save and loads it at once.
constexpr std::string_view kLoadAtStart =
    "*define\ngame\n*start\n"
    "savefileexist %10,1\n"
    "if %10 == 1 mov %250,99\n"
    "if %10 == 1 loadgame 1\n"
    "if %10 == 1 goto *notloaded\n";

// Colours are in blue, green, red order, so the 40 by 40 sprite is blue. Its corner colour, black,
// occurs again at (1,1), while the corner colour of `st.bmp` occurs nowhere else in that picture.
void writePictures(const GameDir& dir) {
    Picture keyed = filled(40, 40, {255, 0, 0});
    setPixel(keyed, 0, 0, {0, 0, 0});
    setPixel(keyed, 1, 1, {0, 0, 0});
    dir.write("sp.bmp", bmpOf(keyed));
    dir.write("bg.bmp", bmpOf(filled(640, 480, {40, 90, 160})));
    Picture standing = filled(100, 200, {50, 50, 200});
    setPixel(standing, 0, 0, {1, 2, 3});
    dir.write("st.bmp", bmpOf(standing));
}

// With no input the game is left standing at its first click wait until the idle limit ends the
// run. With input the idle limit keeps its default, and the script's own `end` can be reached.
GameRun playWith(const GameDir& dir, const std::string& input) {
    HeadlessOptions options;
    std::istringstream lines(input);
    options.input = parseInputScript(lines);
    if (input.empty()) options.idleMs = 2000;  // the page is typed by then
    return runGame(dir, std::move(options));
}

std::vector<uint8_t> windowBytes(const GameRun& run) {
    return run.engine->screen.windowSurface.bits;
}

// Three runs share one folder. The first stops at the click wait and gives the screen to compare
// with, the second clicks past it and saves, and the third finds the file and loads it. The save
// goes back to the start of the page, so the third run types the same text again and stands at the
// same wait.
TEST(SaveFiles, LoadingInALaterRunShowsTheSameScreenAndVariables) {
    GameDir dir;
    writePictures(dir);
    dir.write("0.txt", std::string(kLoadAtStart) +
                           "bg \"bg.bmp\",1\n"
                           "ld c,\"st.bmp\",1\n"
                           "lsp 3,\"sp.bmp\",100,100\n"
                           "lsp 4,\"sp.bmp\",500,300\n"
                           "vsp 4,0\n"
                           "bar 0,50,10,10,200,20,100,#ff0000\n"
                           "prnum 0,42,300,10,24,24,#00ff00\n"
                           "mov %5,123\nmov $5,\"abc\"\n"
                           "print 1\n"
                           "テキストです。@\n"
                           "savegame 1\n"
                           "bg white,1\ncsp -1\nbarclear\nmov %5,0\n"
                           "end\n"
                           "*notloaded\nmov %20,1\nend\n");
    // Left at the click wait: the screen the save should bring back.
    GameRun shown = playWith(dir, "");
    ASSERT_EQ(shown.status, 0);
    // The click wait comes before `savegame`, so no file may exist yet. If there were one, the
    // second run would take the loading branch instead of playing through to the save.
    ASSERT_FALSE(dir.read("save1.dat").size());
    GameRun saving = playWith(dir, "wait 1500\nclick\n");
    ASSERT_EQ(saving.status, 0) << saving.messages;
    ASSERT_TRUE(dir.read("save1.dat").size());

    // Again without a click: one would carry the game past the wait to `bg white`, `csp -1` and
    // `barclear`, and the screens could no longer match.
    GameRun loaded = playWith(dir, "");
    ASSERT_EQ(loaded.status, 0) << loaded.messages;
    EXPECT_EQ(loaded.messages, "");
    EXPECT_TRUE(windowBytes(loaded) == windowBytes(shown)) << "the screen differs after loading";
    const Variables& vars = loaded.engine->vars;
    EXPECT_EQ(vars.numeric[5], 123);
    EXPECT_EQ(vars.strings[5], "abc");
    // `savefileexist` set it to 1 in this run, but the save was made in a run where it gave 0, and
    // loading replaces variables 0 to 199.
    EXPECT_EQ(vars.numeric[10], 0) << "variable 10 as it was at the save point";
    EXPECT_EQ(vars.numeric[250], 99) << "a global variable keeps its value";
    EXPECT_EQ(vars.numeric[20], 0) << "the game went on from the save, not after loadgame";
}

// Every field of the table, each with a value of its own.
struct HandMadeSave {
    // Offset in `0.txt` where the game goes on after loading. For `kLoadAndSaveAgain` it is 8 + 5
    // + 7 + 11 = 31, the first byte after the `loadgame 1` line.
    int32_t resumeAt = 0;
    // Two literals, because in one the letters a and b would be read as further hex digits of the
    // escape. The result is three bytes, which is the 3 written as the history position.
    std::string history = std::string("\x01") + "ab";
    // Longer than a one-byte length could count, and a run of x found nowhere else in the save, so
    // a test can search for it to find the fields behind it.
    std::string longString = std::string(300, 'x');
    std::string background = "bg.bmp";
    int32_t numberHeight = 24;
    // Return offsets into the script, bottom first. Both must lie inside `0.txt`, or the load is
    // refused.
    std::vector<int32_t> callStack = {1, 2};
    bool midiLoop = false;
    bool waveLoop = true;

    // Nothing in the result marks where a field begins, so the order of the calls is the format.
    // The tables are written in full, empty entries included; the length therefore changes only
    // with the strings and the depth of the call stack.
    std::string bytes() const {
        Fields f;
        f.i(1);                                // 1 format marker
        f.i(0).i(1);                           // 2, 3 bold, shadow
        f.s(history).i(3);                     // 4, 5 history text and position
        f.i(0);                                // 6 rightClickEnabled
        // Blue comes before green here: 0x11, 0x33, 0x22 must be read back as 0x112233. The
        // monochrome colour in field 50 keeps the usual order.
        f.i(0x11).i(0x33).i(0x22);             // 7-9 text colour red, blue, green
        f.s("c0.bmp").s("c1.bmp");             // 10, 11 cursor pictures
        f.i(10).i(300).s("");                  // 12-14 window effect
        f.i(11).i(12).i(13).i(4).i(20).i(22);  // 15-20 textX .. fontHeight
        f.i(21).i(25).i(-1).i(15);             // 21-24 pitches, window colour, speed
        f.i(5).i(6).i(300).i(200).s("w.bmp");  // 25-29 window rectangle and picture
        // Each pair holds the value of cursor 0 and then of cursor 1: relative 1 and 0, x offsets
        // 3 and 4, y offsets 5 and 6.
        f.i(1).i(0).i(3).i(4).i(5).i(6);       // 30-35 cursor placing
        f.s(background);                       // 36 background
        f.s("st.bmp").s("").s("st.bmp");       // 37-39 standing pictures
        // Three x values, then three y values, not pairs: the third slot is at x 400, y 30.
        f.i(10).i(0).i(400).i(20).i(0).i(30);  // 40-45 their x, then y
        // Name, x, y and visibility. Sprite 7 is loaded but hidden, so a name alone must not turn
        // a sprite visible.
        for (int n = 0; n < 256; ++n) {        // 46 sprites
            if (n == 0) {
                f.s("sp.bmp").i(1).i(2).i(1);
            } else if (n == 7) {
                f.s("sp.bmp").i(50).i(60).i(0);
            } else {
                f.s("").i(0).i(0).i(0);
            }
        }
        // Number and string alternate for each variable. Values in the last entry, 199, show that
        // the table is read to its end and that field 48 starts where it should.
        for (int n = 0; n < 200; ++n) {  // 47 variables 0-199
            f.i(n == 5 ? 42 : n == 199 ? -7 : 0);
            f.s(n == 5 ? "abc" : n == 199 ? longString : "");
        }
        f.i(resumeAt);                   // 48 script position
        f.i(int32_t(callStack.size()));  // 49 call stack, bottom first
        for (int32_t offset : callStack) f.i(offset);
        f.i(1).i(0xff).i(0xc0).i(0x80);  // 50 monochrome on, red, green, blue
        f.i(2);                          // 51 negative mode
        f.s("m.mid").s("w.wav").i(3);    // 52-54 MIDI, wave, CD track
        f.i(midiLoop).i(waveLoop);       // 55, 56 MIDI and wave loops
        f.i(0).i(1).s("x.mp3");          // 57-59 CD and MP3 loops, the MP3
        f.i(1).i(0);                     // 60, 61 erasetextwindow, textmode
        // Seven integers each, 28 bytes, with the maximum in sixth place. An unused entry begins
        // with -1.
        for (int n = 0; n < 100; ++n) {  // 62 bars
            if (n == 0) {
                f.i(50).i(10).i(200).i(20).i(50).i(100).i(0xff0000);
            } else {
                f.i(-1).i(0).i(0).i(0).i(0).i(0).i(0);
            }
        }
        // Six integers each, 24 bytes, with height and width in fourth and fifth place.
        for (int n = 0; n < 100; ++n) {  // 63 numbers
            if (n == 9) {
                f.i(300).i(10).i(42).i(numberHeight).i(12).i(0x00ff00);
            } else {
                f.i(-1).i(0).i(0).i(0).i(0).i(0);
            }
        }
        // These last fields take 3 * 4 + 6 = 18 bytes, the 6 being `b.bmp` and its NUL. The tests
        // that cut the file count back from the end with this number.
        f.i(2).i(0).i(1).s("b.bmp");  // 64-67 speed choice, sprites hidden, history, btndef
        return f.bytes;
    }
};

// Loads slot 1 and saves the state it gives at once into slot 2.
constexpr std::string_view kLoadAndSaveAgain = "*define\ngame\n*start\nloadgame 1\n";
// Has to follow directly at the resume offset, so that nothing changes the state between loading
// slot 1 and writing slot 2.
constexpr std::string_view kResumed = "savegame 2\nend\n";

// Supplies the files that the hand-made save names, on top of the three shared pictures.
void writeHandMadePictures(const GameDir& dir) {
    writePictures(dir);
    for (const char* name : {"c0.bmp", "c1.bmp", "w.bmp", "b.bmp"}) {
        dir.write(name, bmpOf(filled(8, 8, {9, 9, 9})));
    }
    dir.write("m.mid", oneNoteMidi());
    dir.write("w.wav", toneWave(100));
    dir.write("x.mp3", silentMp3(100));
}

// Checks both directions: the bytes written back must equal those read, and single fields are then
// looked up in the engine. The second part is needed because two fields swapped alike in reading
// and writing would still give equal bytes.
TEST(SaveFiles, LayoutReadsAndWritesEveryFieldInTheTablesOrder) {
    GameDir dir;
    writeHandMadePictures(dir);
    dir.write("0.txt", std::string(kLoadAndSaveAgain) + std::string(kResumed));
    HandMadeSave save;
    save.resumeAt = int32_t(kLoadAndSaveAgain.size());
    dir.write("save1.dat", save.bytes());
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two binary files.
    EXPECT_TRUE(dir.read("save2.dat") == save.bytes()) << "written back byte for byte";

    const Engine& e = *run.engine;
    const TextWindow& w = e.text.window;
    EXPECT_FALSE(w.bold);
    EXPECT_TRUE(w.shadow);
    EXPECT_EQ(std::string(e.text.history.bytes.data(), 3), save.history);
    EXPECT_EQ(e.text.history.historyPos, 3);
    EXPECT_EQ(e.menu.rightClickEnabled, 0);
    EXPECT_EQ(w.textColour, 0x112233);
    EXPECT_EQ(e.waits.cursors[1].cursorImage, "c1.bmp");
    EXPECT_EQ(e.effects.windowEffect.kind, 10);
    EXPECT_EQ(e.effects.windowEffect.durationMs, 300);
    // Fields 15 to 28 in file order, almost all with different values, so a shift by one field
    // shows up at once.
    EXPECT_EQ((std::vector<int32_t>{w.textX, w.textY, w.columns, w.rows, w.fontWidth, w.fontHeight,
                                    w.pitchX, w.pitchY, w.windowColour, w.textSpeed, w.x1, w.y1,
                                    w.x2, w.y2}),
              (std::vector<int32_t>{11, 12, 13, 4, 20, 22, 21, 25, -1, 15, 5, 6, 300, 200}));
    EXPECT_EQ(w.windowImage, "w.bmp");
    EXPECT_TRUE(e.waits.cursors[0].cursorRelative);
    EXPECT_FALSE(e.waits.cursors[1].cursorRelative);
    EXPECT_EQ(e.waits.cursors[1].cursorOffsetX, 4);
    EXPECT_EQ(e.waits.cursors[0].cursorOffsetY, 5);
    EXPECT_EQ(e.scene.backgroundName, "bg.bmp");
    // The empty middle slot must stay empty and not be filled from its neighbour.
    EXPECT_EQ(e.scene.standingSlots[1].name, "");
    EXPECT_EQ(e.scene.standingSlots[2].x, 400);
    EXPECT_EQ(e.scene.standingSlots[2].y, 30);
    EXPECT_EQ(e.sprites.spriteTable[7].name, "sp.bmp");
    EXPECT_EQ(e.sprites.spriteTable[7].y, 60);
    EXPECT_EQ(e.sprites.spriteTable[0].visible, 1);
    EXPECT_EQ(e.vars.numeric[5], 42);
    EXPECT_EQ(e.vars.strings[199], save.longString) << "a long string comes back whole";
    EXPECT_EQ(e.exec.callStack, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(e.overlays.monochromeOn);
    EXPECT_EQ(e.overlays.monochromeColour, 0xffc080);
    EXPECT_EQ(e.overlays.negativeMode, 2);
    // The last number in these log entries is the loop flag: 1 for the wave from field 56, 0 for
    // the MIDI from field 55.
    EXPECT_THAT(run.soundLog, ::testing::HasSubstr("wave-play w.wav 1")) << "the loop plays again";
    EXPECT_THAT(run.soundLog, ::testing::HasSubstr("midi-play m.mid 0"));
    EXPECT_THAT(run.soundLog, ::testing::HasSubstr("mp3-play x.mp3 1"));
    EXPECT_TRUE(e.text.eraseWindowOnEffect);
    EXPECT_FALSE(e.text.textModeOn);
    EXPECT_EQ(e.overlays.bars[0].maximum, 100);
    EXPECT_EQ(e.overlays.numbers[9].width, 12);
    EXPECT_EQ(e.input.textSpeedChoice, 2);
    EXPECT_EQ(e.buttons.buttonPictureName, "b.bmp");
}

// Fields 55 and 56 side by side: each loop flag comes back on its own player.
TEST(SaveFiles, TheMidiAndWaveLoopsKeepTheirOwnFields) {
    // The two flags are opposite in both cases, so reading one in place of the other fails each
    // time.
    struct Case {
        const char* what;
        bool midiLoop;
        bool waveLoop;
        const char* midiPlayed;
        bool wavePlayed;
    };
    const Case cases[] = {
        {"a looping MIDI with a wave played once", true, false, "midi-play m.mid 1", false},
        {"a MIDI played once with a looping wave", false, true, "midi-play m.mid 0", true},
    };
    for (const Case& c : cases) {
        GameDir dir;
        writeHandMadePictures(dir);
        dir.write("0.txt", std::string(kLoadAndSaveAgain) + std::string(kResumed));
        HandMadeSave save;
        save.resumeAt = int32_t(kLoadAndSaveAgain.size());
        save.midiLoop = c.midiLoop;
        save.waveLoop = c.waveLoop;
        dir.write("save1.dat", save.bytes());
        GameRun run = runGame(dir);
        ASSERT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_THAT(run.soundLog, ::testing::HasSubstr(c.midiPlayed)) << c.what;
        // A wave saved without its loop flag is not started by loading, though its name stays in
        // the state, as the comparison of the files below requires.
        EXPECT_EQ(run.soundLog.find("wave-play w.wav") != std::string::npos, c.wavePlayed)
            << c.what << ": only a looping wave starts again";
        EXPECT_TRUE(dir.read("save2.dat") == save.bytes()) << c.what << ": written back as read";
    }
}

// The saved game's music starts after the wave that was playing stopped.
TEST(SaveFiles, LoadingStopsTheWaveThatPlays) {
    // The 5,000 ms wave is still playing when `loadgame` runs on the next line. The longer prefix
    // also moves the resume offset, to 47.
    const std::string prefix = "*define\ngame\n*start\nwave \"long.wav\"\nloadgame 1\n";
    GameDir dir;
    writeHandMadePictures(dir);
    dir.write("long.wav", toneWave(5000));
    dir.write("0.txt", prefix + "wait 500\nend\n");
    HandMadeSave save;
    save.resumeAt = int32_t(prefix.size());
    // Keeps the loaded game from starting `w.wav`, so the only wave in this run is the one to be
    // stopped.
    save.waveLoop = false;
    dir.write("save1.dat", save.bytes());
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::vector<std::string> actions = logActions(run.soundLog);
    // If no stop was logged this is `end()`, which is not before the MIDI entry, so the comparison
    // below fails as it should. Only the MIDI entry needs an assertion of its own.
    const auto stop = std::find(actions.begin(), actions.end(), "wave-stop");
    const auto midi = std::find(actions.begin(), actions.end(), "midi-play m.mid 0");
    ASSERT_NE(midi, actions.end()) << run.soundLog;
    EXPECT_LT(stop, midi) << run.soundLog;
}

// The resumed script defines a bar before it saves. Its maximum is 10 where the full save has 100,
// which tells a bar kept from the script from one read out of the file.
TEST(SaveFiles, FormatZeroHasNoBarsOrNumbersAndTheLaterFieldsFollow) {
    GameDir dir;
    writeHandMadePictures(dir);
    dir.write("0.txt", std::string(kLoadAndSaveAgain) + "bar 0,5,0,0,10,10,10,#ffffff\n" +
                           std::string(kResumed));
    HandMadeSave save;
    save.resumeAt = int32_t(kLoadAndSaveAgain.size());
    std::string full = save.bytes();
    // Fields 62 and 63: 100 bars of 28 bytes and 100 numbers of 24 bytes, 5,200 bytes in all.
    const size_t overlayBlock = 100 * 7 * 4 + 100 * 6 * 4;
    const size_t tail = 4 * 3 + 6;  // fields 64-67
    // Everything up to field 61, then the 18 bytes of the tail, with the overlay block left out
    // between them.
    std::string formatZero = full.substr(0, full.size() - tail - overlayBlock);
    formatZero += full.substr(full.size() - tail);
    // The format marker is a little-endian integer with the value 1, so clearing its lowest byte
    // makes it 0.
    formatZero[0] = 0;
    dir.write("save1.dat", formatZero);
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    const Engine& e = *run.engine;
    EXPECT_EQ(e.overlays.bars[0].maximum, 10) << "the bar defined after loading stays";
    EXPECT_EQ(e.overlays.numbers[9].x, kNoOverlay);
    EXPECT_EQ(e.input.textSpeedChoice, 2);
    EXPECT_EQ(e.buttons.buttonPictureName, "b.bmp");
}

TEST(SaveFiles, ShortFilesLoadWithZerosForWhatIsMissing) {
    HandMadeSave save;
    save.resumeAt = int32_t(kLoadAndSaveAgain.size());
    save.background = "";
    const std::string full = save.bytes();
    const size_t overlayBlock = 100 * 7 * 4 + 100 * 6 * 4;
    const size_t beforeBars = full.size() - overlayBlock - (4 * 3 + 6);
    // The cuts fall right before the bars, three bytes into the first bar, two bytes into the
    // first number after all 2,800 bytes of bars, and right before the last string. A value cut in
    // the middle must not stop the load either.
    for (size_t length : {beforeBars, beforeBars + 3, beforeBars + 100 * 28 + 2, full.size() - 6}) {
        GameDir dir;
        writeHandMadePictures(dir);
        dir.write("0.txt", std::string(kLoadAndSaveAgain) + std::string(kResumed));
        dir.write("save1.dat", full.substr(0, length));
        GameRun run = runGame(dir);
        ASSERT_EQ(run.status, 0) << length << run.messages;
        EXPECT_EQ(run.messages, "") << length;
        const Engine& e = *run.engine;
        EXPECT_EQ(e.vars.numeric[5], 42) << length;
        EXPECT_EQ(e.buttons.buttonPictureName, "") << length;
        EXPECT_EQ(pixelAt(e.screen.backgroundPicture, 5, 5), (Bgr{0, 0, 0}))
            << length << ": an empty background is black";
        // True for the first two lengths, where bar 0 is missing or broken off in its first
        // integer. The longer files hold bar 0 complete.
        if (length < beforeBars + 28) {
            EXPECT_EQ(e.overlays.bars[0].maximum, 0) << length;
        }
    }
}

TEST(SaveFiles, ANumberDisplayLargerThanTheScreenDrawsNothing) {
    GameDir dir;
    writeHandMadePictures(dir);
    dir.write("0.txt", std::string(kLoadAndSaveAgain) + std::string(kResumed));
    HandMadeSave save;
    save.resumeAt = int32_t(kLoadAndSaveAgain.size());
    // The load takes this height as it stands, so the drawing code meets a number display of
    // 1,073,741,824 pixels, and the run still has to end normally.
    save.numberHeight = 1 << 30;
    dir.write("save1.dat", save.bytes());
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->overlays.numbers[9].height, 1 << 30);
}

// What the system menu's slot lists and dialogs are given.
TEST(SaveFiles, TheMenusSlotsListTheFilesAndSaveAndLoadThem) {
    GameDir dir;
    dir.write("0.txt", "*define\nsavenumber 3\ngame\n*start\nmov %5,5\nsavegame 2\nend\n");
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    Engine& e = *run.engine;
    // The list counts from 0 while `save` and `load` take slot numbers from 1, so slot 2 is
    // `slots[1]`. The length comes from `savenumber 3`.
    std::vector<SaveSlot> slots = e.menu.saveSlots.list(e);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_FALSE(slots[0].used);
    EXPECT_TRUE(slots[1].used);
    EXPECT_GE(slots[1].saved.month, 1);
    EXPECT_FALSE(slots[2].used);

    e.menu.saveSlots.save(e, 3);
    EXPECT_TRUE(e.menu.saveSlots.list(e)[2].used);
    // Changed in memory only, so the 5 checked below can have come from nowhere but the file.
    e.vars.numeric[5] = 0;
    e.menu.saveSlots.load(e, 2);
    EXPECT_EQ(e.vars.numeric[5], 5);
}

struct RefusedCase {
    const char* what;
    std::string bytes;
};

// Each case is a good save with one thing wrong, apart from the empty file. The limit on missing
// data is the script position: a file cut behind it can still load with zeros, one cut before or
// inside it is refused.
TEST(SaveFiles, FilesThatCannotBePlayedOnAreRefusedAndChangeNothing) {
    HandMadeSave save;
    const int32_t resumeAt = int32_t(kLoadAndSaveAgain.size());
    save.resumeAt = resumeAt;
    const std::string good = save.bytes();
    // The script position: after field 47, which ends with variable 199.
    const size_t position = good.find(save.longString) + save.longString.size() + 1;
    // Overwrites four bytes of a copy, so the length and all other fields stay as they are.
    auto withInteger = [&](size_t at, int32_t value) {
        std::string bytes = good;
        bytes.replace(at, 4, Fields().i(value).bytes);
        return bytes;
    };
    // The two offsets from the front add up field sizes. 12 bytes for fields 1 to 3 and 4 for the
    // history text lead to the history position at 16. From there five integers, two 7-byte names,
    // two integers, an empty string's NUL, `textX` and `textY` lead to the columns at 67.
    const std::vector<RefusedCase> cases = {
        {"an empty file", ""},
        {"a file that ends before the script position", good.substr(0, position + 2)},
        {"a position past the script's end", withInteger(position, 1 << 30)},
        {"a negative position", withInteger(position, -5)},
        {"a call stack deeper than any", withInteger(position + 4, 0x7fffffff)},
        {"a negative call stack depth", withInteger(position + 4, -1)},
        {"a call stack of 1,001 entries, every one in the script",
         [&] {
             HandMadeSave deep = save;
             // One entry above the limit, each a valid offset, so the depth alone is the reason
             // for the refusal.
             deep.callStack.assign(kCallStackDepth + 1, 1);
             return deep.bytes();
         }()},
        {"a return offset outside the script", withInteger(position + 8, 1 << 30)},
        {"negative columns", withInteger(12 + 4 + 4 * 5 + 7 * 2 + 4 * 2 + 1 + 4 * 2, -1)},
        {"a history position past its buffer", withInteger(12 + 4, 20000)},
    };
    for (const RefusedCase& c : cases) {
        GameDir dir;
        writeHandMadePictures(dir);
        dir.write("0.txt", std::string(kLoadAndSaveAgain) + "mov %5,7\nend\n");
        dir.write("save1.dat", c.bytes);
        GameRun run = runGame(dir);
        // A refused load is a message to the player and not a fatal error: the script goes on with
        // the line after `loadgame`.
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.messages, utf8("エラー") + "\n" +
                                    utf8("save1.datは壊れているため、ロードできません。") + "\n")
            << c.what;
        EXPECT_EQ(run.engine->vars.numeric[5], 7) << c.what << ": the game goes on unchanged";
        // The good save also resumes at `mov %5,7`, so the variable alone would not show a load
        // that went through. Bar 0 is in the save but not in the script, and its absence shows
        // that nothing was taken over.
        EXPECT_EQ(run.engine->overlays.bars[0].x, kNoOverlay) << c.what;
    }
}

// The other side of the limit: exactly `kCallStackDepth` entries load, one more is refused above.
TEST(SaveFiles, ACallStackAsDeepAsTheLimitLoads) {
    GameDir dir;
    writeHandMadePictures(dir);
    dir.write("0.txt", std::string(kLoadAndSaveAgain) + std::string(kResumed));
    HandMadeSave save;
    save.resumeAt = int32_t(kLoadAndSaveAgain.size());
    save.callStack.assign(kCallStackDepth, 1);
    dir.write("save1.dat", save.bytes());
    GameRun run = runGame(dir);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_EQ(run.engine->exec.callStack.size(), size_t(kCallStackDepth));
}

// `loadgame` on the empty slot 3 must let the script run on, since `savegame` and the second query
// come after it. A negative slot number counts as having no file.
TEST(SaveFiles, SaveFileExistAndSlotsWithoutFiles) {
    GameRun run = runGameBody(
        "savefileexist %1,3\nloadgame 3\nsavegame 3\nsavefileexist %2,3\n"
        "savefileexist %3,-2\nend\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[1], 0);
    EXPECT_EQ(run.engine->vars.numeric[2], 1);
    EXPECT_EQ(run.engine->vars.numeric[3], 0);
    expectFatalErrors(
        {{"a string variable first", std::string(kEmptyDefinitions) + "savefileexist $1,1\n",
          "エラー", "savefileexistの第一引数は数字変数です。"}});
}

// What a save holds is the page's start: the state before its first text.
TEST(SaveFiles, SavingKeepsTheLastSavePointAndSaveoffStopsTakingThem) {
    struct Case {
        const char* what;
        std::string body;
        int32_t savedValue;
    };
    // In the first case `@` does not end the page, so the state from before its first text, with
    // 1, is saved. In the second the new page begins under `saveoff`, and the point of the first
    // page stays. In the third no text is shown at all, and the save holds the value at
    // `savegame`, 2.
    const std::vector<Case> cases = {
        {"in the middle of a page", "mov %1,1\nあ@\nmov %1,2\nい@\nsavegame 1\nend\n", 1},
        {"after saveoff", "mov %1,1\nあ\\\nsaveoff\nmov %1,2\nう\\\nmov %1,3\nsavegame 1\nend\n",
         1},
        {"saveon again", "saveoff\nmov %1,1\nsaveon\nmov %1,2\nsavegame 1\nend\n", 2},
    };
    for (const Case& c : cases) {
        GameDir dir;
        dir.write("0.txt", std::string(kEmptyDefinitions) + c.body);
        HeadlessOptions options;
        options.autoclick = true;
        ASSERT_EQ(runGame(dir, std::move(options)).status, 0) << c.what;
        TestEngine reader;
        // A named string, because the span below points into its bytes.
        std::string bytes = dir.read("save1.dat");
        FieldStream stream = FieldStream::reader(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // Reads the file straight into a fresh engine, without a script or `loadgame`, so the
        // value checked is the one in the file. The same function writes when it is given a writer
        // stream.
        serializeState(*reader.engine, stream);
        EXPECT_EQ(reader.engine->vars.numeric[1], c.savedValue) << c.what;
    }
}

// The save point copies the fields a save holds one by one: a field the save
// format gains and the copy forgets would be lost from every save.
TEST(SaveFiles, ASavePointHoldsWhatTheGameItselfWouldSave) {
    const Picture red = filled(8, 8, Bgr{0, 0, 255});
    SceneGame game;
    game.definitions = "setwindow 20,20,10,4,20,20,0,2,10,1,1,#303030,0,0,300,200\n";
    // Touches variables, background, standing picture, sprite, monochrome and call stack, so that
    // these fields differ from those of a fresh engine. A field left at its default would compare
    // equal even if the copy missed it.
    game.body =
        "mov %1,7\nmov $2,\"two\"\nbg \"bg.bmp\",1\nld c,\"ch.bmp\",1\n"
        "lsp 3,\"sp.bmp\",40,50\nmonocro #808080\ngosub *page\nend\n"
        "*page\nあいう\\\nえお@\nreturn\n";
    game.files = {{"bg.bmp", bmpOf(red)}, {"ch.bmp", bmpOf(red)}, {"sp.bmp", bmpOf(red)}};
    game.stopAtMs = 1000;  // in the page's click wait, inside the subroutine
    GameRun run = play(game);
    ASSERT_EQ(run.status, 0) << run.messages;
    Engine& engine = *run.engine;
    // Taken while the engine stands still after the run, so the copy and the direct write below
    // describe the same moment.
    recordSavePoint(engine);
    std::vector<uint8_t> live;
    FieldStream stream = FieldStream::writer(live);
    serializeState(engine, stream);
    // Cuts the buffer to the bytes actually written before the comparison, as anything behind them
    // is not part of the save.
    live.resize(stream.written().size());
    EXPECT_EQ(savePointImage(engine), live);
}

}  // namespace
}  // namespace velkan::test
