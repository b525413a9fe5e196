// The scene commands, checked on what the window shows after headless runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_games.h"

namespace velkan::test {
namespace {

// Bgr lists blue first, then green, then red, so kRed has its 255 in the last place and kBlue in
// the first.
const Bgr kBlack = {0, 0, 0};
const Bgr kRed = {0, 0, 255};
const Bgr kGreen = {0, 255, 0};
const Bgr kBlue = {255, 0, 0};

// A picture whose every pixel tells its own coordinates (and is never black).
Picture gradient(int width, int height) {
    Picture picture;
    createImage(picture, width, height);
    for (int y = 0; y < height; ++y) {
        // The casts keep the low eight bits, so the pattern repeats after 256 pixels: column 256
        // has the same blue as column 0. The fixed red of 200 keeps even the pixel at (0, 0) apart
        // from an empty black window.
        for (int x = 0; x < width; ++x) setPixel(picture, x, y, {uint8_t(x), uint8_t(y), 200});
    }
    return picture;
}

// Must stay the same formula as in gradient(), because the cases name a source pixel here and
// compare it with the window. gradientAt(640, 481), for example, gives blue 128 (640 - 512), green
// 225 (481 - 256) and red 200.
Bgr gradientAt(int x, int y) {
    return {uint8_t(x), uint8_t(y), 200};
}

// A standing picture: a magenta top-left corner is its colour key.
Picture standing(int width, int height, Bgr colour) {
    // Just one corner pixel differs from the colour, so the rest of the rectangle is free for
    // checks while the corner must let the background through.
    Picture picture = filled(width, height, colour);
    setPixel(picture, 0, 0, {255, 0, 255});
    return picture;
}

// The braces of game hold the definition lines, the script body and the files by name, in that
// order; the files may be left out. The points in expected are window coordinates.
struct PixelCase {
    const char* what;
    SceneGame game;
    std::vector<std::pair<std::pair<int, int>, Bgr>> expected;  // (x, y) and colour
};

void expectPixels(const std::vector<PixelCase>& cases) {
    // A run of its own for each case keeps scene state from passing on to the next. EXPECT instead
    // of ASSERT lets the remaining points and cases be checked after a failure.
    for (const PixelCase& c : cases) {
        GameRun run = play(c.game);
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        for (const auto& [at, colour] : c.expected) {
            EXPECT_EQ(windowPixel(run, at.first, at.second), colour)
                << c.what << " at " << at.first << "," << at.second;
        }
    }
}

TEST(Background, ColoursFillTheScreen) {
    for (auto [argument, colour] : std::vector<std::pair<std::string, Bgr>>{
             {"white", {255, 255, 255}}, {"#12aB9f", {0x9f, 0xab, 0x12}}, {"BLACK", kBlack}}) {
        // The screen is painted red first, so a second bg that did nothing would show. Without
        // that, the BLACK case could pass on a window that was black from the start.
        GameRun run = play({"", "bg #ff0000,1\nbg " + argument + ",1\nend\n"});
        EXPECT_EQ(run.status, 0) << run.messages;
        // Two opposite corners and one point between them stand for the whole 640 x 480 screen.
        for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 17}}) {
            EXPECT_EQ(windowPixel(run, x, y), colour) << argument;
        }
        // A colour word is stored in lower case, whereas a hexadecimal colour keeps the letter
        // case it was written in, as #12aB9f does.
        EXPECT_EQ(run.engine->scene.backgroundName, argument == "BLACK" ? "black" : argument);
    }
}

TEST(Background, PicturesAreCentredOrCut) {
    const std::string full = bmpOf(gradient(640, 480));
    // Centring puts the 320 x 240 picture at ((640 - 320) / 2, (480 - 240) / 2) = (160, 120), and
    // the 642 x 484 one loses 1 column and 2 rows at the left and top. With bgalia the picture
    // starts with its own top-left pixel at the corner of the area. Areas are x, y, width, height
    // with an open far edge: 100 + 200 = 300 is the first column outside. An area with no width or
    // a negative height paints nothing.
    std::vector<PixelCase> cases = {
        {"a smaller picture is centred on black",
         {"", "bg \"small.bmp\",1\nend\n", {{"small.bmp", bmpOf(gradient(320, 240))}}},
         {{{160, 120}, gradientAt(0, 0)},
          {{479, 359}, gradientAt(319, 239)},
          {{159, 120}, kBlack},
          {{480, 359}, kBlack},
          {{200, 119}, kBlack}}},
        {"a larger picture is cropped evenly",
         {"", "bg \"big.bmp\",1\nend\n", {{"big.bmp", bmpOf(gradient(642, 484))}}},
         {{{0, 0}, gradientAt(1, 2)}, {{639, 479}, gradientAt(640, 481)}}},
        {"a screen-size picture is the background as it is",
         {"", "bg \"full.bmp\",1\nend\n", {{"full.bmp", full}}},
         {{{0, 0}, gradientAt(0, 0)}, {{639, 479}, gradientAt(639, 479)}}},
        {"a string variable names the picture",
         {"", "mov $1,\"full.bmp\"\nbg $1,1\nend\n", {{"full.bmp", full}}},
         {{{5, 6}, gradientAt(5, 6)}}},
        {"bgalia shows the background only in its area",
         {"bgalia 100,50,200,100\n", "bg \"full.bmp\",1\nend\n", {{"full.bmp", full}}},
         {{{100, 50}, gradientAt(0, 0)},
          {{299, 149}, gradientAt(199, 99)},
          {{99, 50}, kBlack},
          {{300, 50}, kBlack},
          {{100, 150}, kBlack}}},
        {"a colour background with bgalia covers the area only",
         {"bgalia 10,20,30,40\n", "bg #0000ff,1\nend\n"},
         {{{10, 20}, kBlue}, {{39, 59}, kBlue}, {{40, 20}, kBlack}, {{10, 60}, kBlack}}},
        // Only the part of a colour area on the screen is kept, however large.
        {"a colour area far larger than the screen",
         {"bgalia -2000000000,-5,2100000000,2000000000\n", "bg #0000ff,1\nend\n"},
         {{{0, 0}, kBlue}, {{639, 479}, kBlue}}},
        {"a colour area that runs off the screen",
         {"bgalia 600,400,1000000,1000000\n", "bg #0000ff,1\nend\n"},
         {{{600, 400}, kBlue}, {{639, 479}, kBlue}, {{599, 479}, kBlack}}},
        {"an empty colour area",
         {"bgalia 100,100,0,-4\n", "bg #0000ff,1\nend\n"},
         {{{100, 100}, kBlack}, {{0, 0}, kBlack}}},
    };
    expectPixels(cases);
}

TEST(StandingPictures, StandOnTheUnderlineAroundTheirCentres) {
    // The slots have their centres at 160, 320 and 480. A picture starts half its width to the
    // left of its centre and its height above the underline, so 200 x 400 in the middle starts at
    // 320 - 100 = 220 and 480 - 400 = 80. The pixel at (220, 80) itself is the magenta corner and
    // shows black.
    const std::string tall = bmpOf(standing(200, 400, kRed));
    // In the overlap case the 400-pixel pictures cover columns -40 to 359, 120 to 519 and 280 to
    // 679. They are loaded right to left, which shows that the drawing order comes from the slot
    // and not from the loading order. With the lowest possible underline, taking off the picture's
    // height would leave the range of a 32-bit number; the run must still end with status 0 and
    // draw nothing in view.
    std::vector<PixelCase> cases = {
        {"the centre slot of a 200 x 400 picture starts at (220, 80)",
         {"", "ld c,\"tall.bmp\",1\nend\n", {{"tall.bmp", tall}}},
         {{{220, 81}, kRed},
          {{419, 479}, kRed},
          {{219, 200}, kBlack},
          {{420, 200}, kBlack},
          {{300, 79}, kBlack},
          {{220, 80}, kBlack}}},
        {"underline 400 lifts a 100-pixel picture's top to 300",
         {"underline 400\n",
          "ld l,\"short.bmp\",1\nend\n",
          {{"short.bmp", bmpOf(standing(20, 100, kGreen))}}},
         {{{150, 301}, kGreen}, {{169, 399}, kGreen}, {{160, 299}, kBlack}, {{160, 400}, kBlack}}},
        {"the right slot is drawn over the centre, the centre over the left",
         {"",
          "ld r,\"b.bmp\",1\nld c,\"g.bmp\",1\nld l,\"r.bmp\",1\nend\n",
          {{"r.bmp", bmpOf(standing(400, 10, kRed))},
           {"g.bmp", bmpOf(standing(400, 10, kGreen))},
           {"b.bmp", bmpOf(standing(400, 10, kBlue))}}},
         {{{10, 475}, kRed}, {{150, 475}, kGreen}, {{300, 475}, kBlue}, {{639, 475}, kBlue}}},
        {"the letter may be upper case; another letter loads nothing",
         {"", "ld C,\"tall.bmp\",1\nld x,1\nend\n", {{"tall.bmp", tall}}},
         {{{300, 300}, kRed}}},
        {"an underline at the end of the number range",
         {"underline -2147483648\n",
          "ld l,\"short.bmp\",1\nend\n",
          {{"short.bmp", bmpOf(standing(20, 100, kGreen))}}},
         {{{150, 0}, kBlack}}},
        {"bg empties the slots",
         {"", "ld c,\"tall.bmp\",1\nbg white,1\nend\n", {{"tall.bmp", tall}}},
         {{{300, 300}, {255, 255, 255}}}},
    };
    expectPixels(cases);
}

TEST(StandingPictures, TheLargeScreenMovesTheSlots) {
    GameDir dir;
    // The ;mode800 marker counts only as the very first text of the script, so it stands before
    // *define.
    dir.write("0.txt",
              ";mode800\n*define\ngame\n*start\nld c,\"p.bmp\",1\nld r,\"p.bmp\",1\nend\n");
    dir.write("p.bmp", bmpOf(standing(200, 400, kRed)));
    GameRun run = runGame(dir);
    EXPECT_EQ(run.status, 0) << run.messages;
    // Slots are numbered left 0, centre 1, right 2. At 800 x 600 the centre moves to 400 and the
    // right to 600, which gives 400 - 100 = 300 and 600 - 100 = 500, and the top becomes 600 - 400
    // = 200.
    EXPECT_EQ(run.engine->scene.standingSlots[1].x, 300);
    EXPECT_EQ(run.engine->scene.standingSlots[1].y, 200);
    EXPECT_EQ(run.engine->scene.standingSlots[2].x, 500);
    // Column 699 is the last one of the right picture (500 + 200 - 1), and column 299 is the one
    // just before the centre picture begins.
    EXPECT_EQ(windowPixel(run, 699, 599), kRed);
    EXPECT_EQ(windowPixel(run, 299, 599), kBlack);
}

TEST(StandingPictures, ClearingSlots) {
    // The first two loads use effect 0 and so wait unseen; the effect 1 of the last load brings
    // all three to the window before cl runs.
    const std::string files = "ld l,\"p.bmp\",0\nld c,\"p.bmp\",0\nld r,\"p.bmp\",1\n";
    std::map<std::string, std::string> picture = {{"p.bmp", bmpOf(standing(100, 100, kRed))}};
    // The checked columns 160, 320 and 480 are the slot centres, and row 450 lies inside the
    // pictures, which cover rows 380 to 479.
    std::vector<PixelCase> cases = {
        {"cl c empties the centre only",
         {"", files + "cl c,1\nend\n", picture},
         {{{160, 450}, kRed}, {{320, 450}, kBlack}, {{480, 450}, kRed}}},
        {"cl a empties all three",
         {"", files + "cl a,1\nend\n", picture},
         {{{160, 450}, kBlack}, {{320, 450}, kBlack}, {{480, 450}, kBlack}}},
        {"cl x empties nothing and still presents",
         {"", files + "cl x,1\nend\n", picture},
         {{{160, 450}, kRed}, {{320, 450}, kRed}, {{480, 450}, kRed}}},
    };
    expectPixels(cases);
}

TEST(StandingPictures, TalSetsAClampedOpacity) {
    std::map<std::string, std::string> picture = {{"p.bmp", bmpOf(standing(100, 100, kRed))}};
    const Bgr grey = {100, 100, 100};
    // The expected mix of the red picture over the grey background, channel by channel in blue,
    // green, red order. The picture gets the share level and the background, 100 in each channel,
    // gets 255 - level, so the two shares add up to 255.
    auto over = [&](int level) {
        return Bgr{uint8_t(T(0, level) + T(100, 255 - level)),
                   uint8_t(T(0, level) + T(100, 255 - level)),
                   uint8_t(T(255, level) + T(100, 255 - level))};
    };
    // Each pair is the level written in the script and the one that must be stored: 300 is cut to
    // 255 and -5 is raised to 0. The window is then compared with the mix for the stored level,
    // not the written one.
    for (auto [level, stored] : {std::pair{128, 128}, {300, 255}, {-5, 0}}) {
        // #646464 is 100 in each channel, the same as grey. The letter q names no slot, so tal
        // takes just the effect after it and leaves the scene alone.
        GameRun run = play({"",
                            "bg #646464,1\nld l,\"p.bmp\",1\ntal l," + std::to_string(level) +
                                ",1\ntal q,1\nend\n",
                            picture});
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.engine->scene.standingSlots[0].picture.alphaLevel, stored);
        EXPECT_EQ(windowPixel(run, 150, 450), over(stored)) << level;
        EXPECT_EQ(windowPixel(run, 320, 450), grey);
    }
}

TEST(Presentation, EffectZeroWaitsForALaterPresentation) {
    std::map<std::string, std::string> picture = {{"p.bmp", bmpOf(standing(100, 100, kRed))}};
    // Neither ld nor print shows anything with effect 0, so the loaded picture must not reach the
    // window in this run.
    GameRun hidden = play({"", "ld c,\"p.bmp\",0\nprint 0\nend\n", picture});
    EXPECT_EQ(windowPixel(hidden, 320, 450), kBlack);
    // The same script with one real presentation at its end. The change that was held back must
    // now appear in the window and in the front buffer, and the empty dirty rectangle shows that
    // nothing is left to present.
    GameRun shown = play({"", "ld c,\"p.bmp\",0\nprint 0\nprint 1\nend\n", picture});
    EXPECT_EQ(windowPixel(shown, 320, 450), kRed);
    EXPECT_EQ(pixelAt(shown.engine->screen.frontBuffer, 320, 450), kRed);
    EXPECT_TRUE(shown.engine->screen.dirtyRect.empty());
}

TEST(Presentation, RepaintComposesTheWholeScreen) {
    // An effect of 0 leaves the window black; repaint shows what the layers hold.
    GameRun run = play({"", "bg #00ff00,0\nrepaint\nend\n"});
    EXPECT_EQ(windowPixel(run, 639, 479), kGreen);
}

// Pages typed with every wait clicked at once, then `end`.
GameRun playPages(const std::string& body, const std::map<std::string, std::string>& files) {
    GameDir dir;
    // The body must end with a line end, because the closing command is joined straight onto it.
    dir.write("0.txt", std::string(kEmptyDefinitions) + body + "end\n");
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    HeadlessOptions options;
    options.autoclick = true;
    return runGame(dir, std::move(options));
}

// A page clear keeps the shaded window background while only text was typed;
// a change between two pages shows through the next clear all the same, as
// it does when the window is first shown over it.
TEST(Presentation, ChangesBetweenPagesShowThroughThePageClear) {
    const std::map<std::string, std::string> files = {{"p.bmp", bmpOf(standing(100, 100, kRed))}};
    const std::string grey = "bg #646464,1\n";
    // The backslash in the script ends a page; in the C++ literal it has to be doubled.
    const std::string twoPages = "\x82\xa0\\\n\x82\xa2\\\n";  // two pages, one cell each
    const std::string lastPage = "\x82\xa4\\\n";
    // The reference without a change, used below to prove that each change can be seen at all.
    const GameRun unchanged = playPages(grey + twoPages + lastPage, files);
    // The bg and ld lines use effect 0, so they present nothing themselves and depend on the next
    // page clear to become visible.
    for (const char* change :
         {"bg #00ff00,0", "lsp 1,\"p.bmp\",10,10", "ld c,\"p.bmp\",0", "nega 1", "monocro #ff8000",
          "setwindow 8,16,20,5,26,26,0,2,20,1,1,#ff0000,0,0,639,479",
          "bar 0,50,10,20,200,8,100,#0000ff"}) {
        const std::string changed = std::string(change) + "\n";
        // Both runs finish on the same last page and differ in when the change is made: after two
        // typed pages or before the first. A window background kept too long would make them
        // differ.
        GameRun between = playPages(grey + twoPages + changed + lastPage, files);
        GameRun first = playPages(grey + changed + lastPage, files);
        EXPECT_EQ(between.status, 0) << change << "\n" << between.messages;
        // Guards the comparison that follows: if a change had no visible effect, the two runs
        // would be equal without proving anything.
        EXPECT_NE(between.engine->screen.windowSurface.bits,
                  unchanged.engine->screen.windowSurface.bits)
            << change;
        EXPECT_EQ(between.engine->screen.windowSurface.bits,
                  first.engine->screen.windowSurface.bits)
            << change;
    }
}

TEST(Scene, DefinitionSettings) {
    GameRun run = play({"humanz 10\nunderline 400\nwindowback\nmode_tilu\n", "end\n"});
    EXPECT_EQ(run.status, 0) << run.messages;
    const SceneState& scene = run.engine->scene;
    EXPECT_EQ(scene.humanzLevel, 10);
    EXPECT_EQ(scene.underlineY, 400);
    EXPECT_TRUE(scene.windowBehindSprites);
    EXPECT_TRUE(scene.reducedMenuView);
    // The right slot's centre is three quarters of the screen width, 640 * 3 / 4 = 480.
    EXPECT_EQ(scene.standingSlots[2].centreX, 480);

    // A game with no such definition lines shows the defaults: level 127, and the text window not
    // behind the sprites.
    GameRun large = play({"", "end\n"});
    EXPECT_EQ(large.engine->scene.humanzLevel, 127);
    EXPECT_FALSE(large.engine->scene.windowBehindSprites);
}

TEST(Scene, ArgumentErrors) {
    const std::string start = "*define\ngame\n*start\n";
    // Each entry holds a name, the whole script, the expected title and the expected message. The
    // ld x and cl x entries show that arguments are read even when the letter selects no slot, and
    // bgalia with three numbers fails at the comma before the fourth.
    expectFatalErrors({
        {"humanz above 255", "*define\nhumanz 256\ngame\n", "エラー", "humanz指定が範囲外です。"},
        {"humanz below 0", "*define\nhumanz -1\ngame\n", "エラー", "humanz指定が範囲外です。"},
        {"bg without its comma", start + "bg black 1\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"ld with another letter still needs the comma", start + "ld x 1\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"cl x still needs the effect's comma", start + "cl x\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"a broken colour", start + "bg #12345g,1\n", "構文エラー",
         "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {"a missing picture", start + "bg \"none.bmp\",1\n", "ロードエラー",
         "ファイルnone.bmpを開けません。"},
        {"bgalia with three numbers", "*define\nbgalia 1,2,3\ngame\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
    });
}

}  // namespace
}  // namespace velkan::test
