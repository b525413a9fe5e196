// Sprites as a script places them, checked in the composed scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "graphics/pixels/blend_table.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/sprites.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Blue comes first in a Bgr, so the channel order is the reverse of the usual red, green, blue.
constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kGreen{0, 255, 0};
constexpr Bgr kBlue{255, 0, 0};
constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kWhite{255, 255, 255};

// Each inner vector is one row of pixels, all of the same length. The file comes back as a string
// because GameDir writes strings.
std::string bmpOf(const std::vector<std::vector<Bgr>>& rows) {
    return asString(bmpFileOf(pictureOf(rows)));
}

// A 4 x 2 picture of one colour.
std::string solid(Bgr colour) {
    return bmpOf(std::vector<std::vector<Bgr>>(2, std::vector<Bgr>(4, colour)));
}

// The pictures are written once, and each run replaces only 0.txt and starts a new engine. One
// SpriteGame can therefore serve a whole table of cases. Options must be set before run, which
// hands them to runGame.
struct SpriteGame {
    GameDir dir;
    HeadlessOptions options;
    SpriteGame() {
        dir.write("red.bmp", solid(kRed));
        dir.write("green.bmp", solid(kGreen));
        dir.write("blue.bmp", solid(kBlue));
        // Three cells of 2 x 1, each with its mask half: opaque red, green, blue.
        dir.write("cells.bmp", bmpOf({{kRed, kBlack, kGreen, kBlack, kBlue, kBlack}}));
    }
    GameRun run(const std::string& body) {
        dir.write("0.txt", std::string(kEmptyDefinitions) + body + "\nend\n");
        GameRun run = runGame(dir, options);
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. After a failure the caller still goes on with the returned run.
        EXPECT_EQ(run.status, 0) << run.messages;
        return run;
    }
};

// The whole scene composed on a white background.
const Picture& composeOnWhite(Engine& engine) {
    // The white goes into the background and not into the scene, because the composition draws the
    // background first and the sprites over it. The returned reference belongs to the engine and
    // lasts only as long as its GameRun.
    Picture& background = engine.screen.backgroundPicture;
    std::fill(background.bits.begin(), background.bits.end(), uint8_t(255));
    composeScene(engine);
    return engine.screen.sceneBuffer;
}

// Each case checks one pixel, (x, y), of the composed scene.
struct SceneCase {
    const char* what;
    std::string body;
    int x, y;
    Bgr expected;
};

TEST(Sprites, PlacementVisibilityAndOrder) {
    // Blue and green of the white let through 255 - 128 = 127; red is 255 in both pictures and
    // stays so.
    const Bgr half{127, 127, 255};  // red at 128 over white
    // The solid pictures are 4 x 2, so one at 10,20 covers x 10 to 13 and y 20 to 21, and x 14 is
    // the first column outside. A sprite without a given opacity counts as 255: -127 gives 128,
    // the same as the explicit value, and -300 stops at 0. Positions have no such limit:
    // 2147483647 + 1 becomes the lowest negative number, far off the left edge.
    const SceneCase cases[] = {
        {"lsp places the top-left corner", "lsp 3,\":c;red.bmp\",10,20", 10, 20, kRed},
        {"right of the picture", "lsp 3,\":c;red.bmp\",10,20", 14, 20, kWhite},
        {"lsph is not drawn", "lsph 3,\":c;red.bmp\",10,20", 10, 20, kWhite},
        {"vsp shows it", "lsph 3,\":c;red.bmp\",10,20:vsp 3,1", 11, 21, kRed},
        {"any non-zero flag shows it", "lsph 3,\":c;red.bmp\",10,20:vsp 3,-7", 10, 20, kRed},
        {"vsp 0 hides it", "lsp 3,\":c;red.bmp\",10,20:vsp 3,0", 10, 20, kWhite},
        {"sprite 0 lies on top", "lsp 1,\":c;red.bmp\",0,0:lsp 0,\":c;green.bmp\",2,0", 2, 0,
         kGreen},
        {"lower numbers over higher", "lsp 0,\":c;red.bmp\",0,0:lsp 200,\":c;blue.bmp\",2,0", 2, 0,
         kRed},
        {"csp removes", "lsp 7,\":c;red.bmp\",0,0:csp 7", 0, 0, kWhite},
        {"csp -1 removes all", "lsp 7,\":c;red.bmp\",0,0:lsp 9,\"green.bmp\",5,0:csp -1", 5, 0,
         kWhite},
        {"allsphide", "lsp 7,\":c;red.bmp\",0,0:allsphide", 0, 0, kWhite},
        {"allspresume", "lsp 7,\":c;red.bmp\",0,0:allsphide:allspresume", 0, 0, kRed},
        {"msp moves by", "lsp 7,\":c;red.bmp\",0,0:msp 7,10,5", 10, 5, kRed},
        {"amsp moves to", "lsp 7,\":c;red.bmp\",50,50:amsp 7,10,5", 13, 6, kRed},
        {"lsp opacity", "lsp 7,\":c;red.bmp\",0,0,128", 0, 0, half},
        {"amsp opacity", "lsp 7,\":c;red.bmp\",0,0:amsp 7,0,0,128", 0, 0, half},
        {"msp opacity from none", "lsp 7,\":c;red.bmp\",0,0:msp 7,0,0,-127", 0, 0, half},
        {"msp opacity limited at 0", "lsp 7,\":c;red.bmp\",0,0:msp 7,10,0,-300", 10, 0, kWhite},
        {"moves wrap around", "lsp 7,\":c;red.bmp\",0,0:msp 7,2147483647,0:msp 7,1,0", 0, 0,
         kWhite},
        {"cell picks a cell", "lsp 7,\":a/3,100,3;cells.bmp\",0,0:cell 7,2", 0, 0, kBlue},
    };
    SpriteGame game;
    for (const SceneCase& c : cases) {
        GameRun run = game.run(c.body);
        EXPECT_EQ(pixelAt(composeOnWhite(*run.engine), c.x, c.y), c.expected) << c.what;
    }
}

// The sprites of one layer drawn whole, bottom to top, on black.
void drawLayer(Engine& engine, SpriteLayer layer) {
    // Clearing first keeps the pixels of an earlier call from passing for this layer's. The area
    // is 4 x 2, the size of the solid pictures, with right and bottom exclusive, unlike the
    // inclusive edges of a DirtyRect.
    Picture& scene = engine.screen.sceneBuffer;
    std::fill(scene.bits.begin(), scene.bits.end(), uint8_t(0));
    std::vector<PlacedDraw> placed;
    placeSprites(engine, Rect{0, 0, 4, 2}, layer, placed);
    // Later entries paint over earlier ones, so the order in the vector decides which sprite is
    // seen.
    for (const PlacedDraw& sprite : placed) {
        const Rect extent = sprite.extent();
        for (int y = extent.top; y < extent.bottom; ++y) {
            sprite.draw(scene, RowSpan{y, extent.left, extent.right});
        }
    }
}

// Both sprites cover the same pixels, so the colour tells which were drawn. With both in the upper
// layer the lower number, 10, wins.
TEST(Sprites, HumanzSplitsTheLayers) {
    SpriteGame game;
    GameRun run = game.run("lsp 10,\":c;red.bmp\",0,0:lsp 11,\":c;blue.bmp\",0,0");
    Engine& engine = *run.engine;
    drawLayer(engine, SpriteLayer::Upper);
    EXPECT_EQ(pixelAt(engine.screen.sceneBuffer, 1, 1), kRed);  // both are at or under 127
    // The level is read when the sprites are placed, so the next drawLayer sees the change without
    // running the script again.
    engine.scene.humanzLevel = 10;
    drawLayer(engine, SpriteLayer::Lower);
    EXPECT_EQ(pixelAt(engine.screen.sceneBuffer, 1, 1), kBlue);  // only 11 lies below
}

// A partial composition draws sprites only inside its area: the dirty
// rectangle grown by one column and row.
TEST(Sprites, DrawnOnlyInsideTheComposedArea) {
    SpriteGame game;
    GameRun run = game.run("lsp 3,\":c;red.bmp\",0,0");
    Picture& scene = run.engine->screen.sceneBuffer;
    // White marks the pixels that the composition leaves alone.
    std::fill(scene.bits.begin(), scene.bits.end(), uint8_t(255));
    // Columns 0 to 1 and row 0 grow to columns 0 to 2 and rows 0 to 1. Pixel (2,1) is the last one
    // inside; (3,0) is covered by the sprite but lies outside and keeps its white.
    composeScene(*run.engine, DirtyRect{0, 0, 1, 0});
    EXPECT_EQ(pixelAt(scene, 2, 1), kRed);
    EXPECT_EQ(pixelAt(scene, 3, 0), kWhite);
}

TEST(Sprites, AreasAreMarkedWhileVisible) {
    struct MarkCase {
        const char* what;
        std::string body;
        DirtyRect expected;
    };
    // A marked area ends at position + size + 1: a 4 x 2 picture at 10,20 gives 10 + 4 + 1 = 15
    // and 20 + 2 + 1 = 23. The six-pixel cells.bmp has cells of 2, of which 1 is visible, hence 0
    // + 1 + 1 = 2. For msp the areas at x 0 and x 100 join into one rectangle, 0 to 105.
    const MarkCase cases[] = {
        {"hidden sprites mark nothing", "lsph 1,\"red.bmp\",10,20", {}},
        {"lsp marks its area", "lsp 1,\"red.bmp\",10,20", {10, 20, 15, 23}},
        {"vsp marks once", "lsph 1,\"red.bmp\",10,20:vsp 1,1", {10, 20, 15, 23}},
        {"the same flag marks nothing", "lsph 1,\"red.bmp\",10,20:vsp 1,0", {}},
        {"an alpha cell is half its width", "lsp 1,\":a/3,100,0;cells.bmp\",0,0", {0, 0, 2, 2}},
        {"cell of a hidden sprite", "lsph 1,\":a/3,100,0;cells.bmp\",0,0:cell 1,1", {}},
        {"msp marks both places", "lsph 1,\"red.bmp\",0,0:vsp 1,1:msp 1,100,0", {0, 0, 105, 3}},
        {"allsphide marks the screen", "allsphide", {0, 0, 639, 479}},
    };
    SpriteGame game;
    for (const MarkCase& c : cases) {
        GameRun run = game.run(c.body);
        // The scripts end without presenting, so the rectangle still holds what their commands
        // marked.
        const DirtyRect& dirty = run.engine->screen.dirtyRect;
        EXPECT_EQ(dirty.left, c.expected.left) << c.what;
        EXPECT_EQ(dirty.top, c.expected.top) << c.what;
        EXPECT_EQ(dirty.right, c.expected.right) << c.what;
        EXPECT_EQ(dirty.bottom, c.expected.bottom) << c.what;
    }
}

// The table entry itself remains after the reset, with its name and position back at their empty
// values.
TEST(Sprites, ResetEmptiesTheTable) {
    SpriteGame game;
    GameRun run = game.run("lsp 4,\"red.bmp\",10,20");
    clearSprites(*run.engine);
    const Sprite& sprite = run.engine->sprites.spriteTable[4];
    EXPECT_TRUE(sprite.name.empty());
    EXPECT_EQ(sprite.x, 0);
    EXPECT_EQ(sprite.y, 0);
}

TEST(Sprites, ArgumentErrors) {
    const std::string start(kEmptyDefinitions);
    const char* undefined = "定義されていないスプライト%dを使おうとしました。";
    // Fills the number into a copy of the message, so the pattern keeps its %d for the next call.
    auto undefinedSprite = [&](int n) {
        std::string text = undefined;
        return text.replace(text.find("%d"), 2, std::to_string(n));
    };
    // The picture a.bmp does not exist, yet lsp 256 reports the number: the range is checked
    // before the picture is loaded. For csp, -1 means all sprites, which makes -2 the first
    // negative number refused. Sprite 3 is undefined, but cell reports the cell number and not the
    // sprite.
    expectFatalErrors({
        {"vsp of an undefined sprite", start + "vsp 5,1\n", "エラー", undefinedSprite(5)},
        {"msp of an undefined sprite", start + "msp 6,1,1\n", "エラー", undefinedSprite(6)},
        {"amsp of an undefined sprite", start + "amsp 7,1,1\n", "エラー", undefinedSprite(7)},
        {"lsp of a missing picture", start + "lsp 5,\"a.bmp\",0,0\n", "ロードエラー",
         "ファイルa.bmpを開けません。"},
        {"sprite number 256", start + "lsp 256,\"a.bmp\",0,0\n", "エラー",
         "スプライト番号256は範囲外です。"},
        {"csp -2", start + "csp -2\n", "エラー", "スプライト番号-2は範囲外です。"},
        {"cell beyond the cells", start + "cell 3,1\n", "エラー", "セル番号1は範囲外です。"},
        {"missing comma", start + "lsp 3 \"a.bmp\",0,0\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
    });
}

TEST(Sprites, CspOfAllLeavesThemUndefined) {
    SpriteGame game;
    game.dir.write("0.txt",
                   std::string(kEmptyDefinitions) + "lsp 5,\"red.bmp\",0,0\ncsp -1\nvsp 5,1\n");
    // Calls runGame directly because game.run expects status 0, while this script must stop at vsp
    // with status 1.
    GameRun run = runGame(game.dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages,
                ::testing::HasSubstr(utf8("定義されていないスプライト5を使おうとしました。")));
}

// The three-cell alpha sprite steps every 100 ms and shows each step at once.
TEST(Sprites, AnimationStepsAndPresents) {
    SpriteGame game;
    GameRun run = game.run("lsp 10,\":a/3,100,0;cells.bmp\",50,60");
    Engine& engine = *run.engine;
    Clock& clock = engine.host.clock();
    Sprite& sprite = engine.sprites.spriteTable[10];
    // Starting the animation time here keeps time spent in the script from counting towards the
    // first step. The dirty rectangle is emptied as well, so that what gets presented below comes
    // from the ticks alone.
    sprite.picture.animStartTime = clock.nowMs();
    engine.screen.dirtyRect = DirtyRect{};
    const Bgr expected[] = {kGreen, kBlue, kRed, kGreen};
    for (const Bgr& colour : expected) {
        // 101 ms is just past the 100 ms of a cell, so each tick makes one step; the third wraps
        // from cell 2 to cell 0.
        clock.sleepMs(101);
        animationTick(engine);
        // The step has to reach both the front buffer and the window, and leave no area waiting
        // for a later presentation.
        EXPECT_EQ(pixelAt(engine.screen.frontBuffer, 50, 60), colour);
        EXPECT_EQ(pixelAt(engine.screen.windowSurface, 50, 60), colour);
        EXPECT_TRUE(engine.screen.dirtyRect.empty());
    }
    // Half a cell time is too short for a step, so the sprite stays on the green cell the loop
    // ended on.
    clock.sleepMs(50);
    animationTick(engine);
    EXPECT_EQ(sprite.picture.cell, 1);
}

// The save holds the sprite's name; the picture loaded again animates as
// `lsp` would have it, whatever the sprite showed before the load.
TEST(Sprites, AnAnimatedSpriteALoadedGameBringsBackAnimates) {
    SpriteGame game;
    // The load returns the script to the point of the save. %300 keeps its 1 across the load, so
    // the second pass ends there instead of loading again without end.
    GameRun run = game.run(
        "lsp 10,\":a/3,100,0;cells.bmp\",0,0\nsavegame 1\nif %300 == 1 end\nmov %300,1\n"
        "lsp 10,\"red.bmp\",0,0\nloadgame 1");
    Engine& engine = *run.engine;
    // Three cells show that the load replaced red.bmp; without them the step below would prove
    // nothing.
    ASSERT_EQ(engine.sprites.spriteTable[10].picture.cellCount, 3);
    engine.host.clock().sleepMs(101);
    animationTick(engine);
    EXPECT_EQ(engine.sprites.spriteTable[10].picture.cell, 1);
}

TEST(Sprites, AnimationGivesWayToWaitingInput) {
    SpriteGame game;
    std::istringstream input("click\n");
    game.options.input = parseInputScript(input);
    GameRun run = game.run("lsp 10,\":a/3,100,0;cells.bmp\",0,0");
    Engine& engine = *run.engine;
    // The script never reads the click, so it is still queued. Without it, the unchanged cell
    // below would not be due to the input.
    ASSERT_TRUE(engine.host.eventWaiting());
    engine.host.clock().sleepMs(101);
    animationTick(engine);
    EXPECT_EQ(engine.sprites.spriteTable[10].picture.cell, 0);
}

TEST(Sprites, AnimationThatPlaysOnceStopsPresenting) {
    SpriteGame game;
    GameRun run = game.run("lsp 10,\":a/3,100,1;cells.bmp\",0,0");
    Engine& engine = *run.engine;
    Sprite& sprite = engine.sprites.spriteTable[10];
    // Two steps reach the last cell; the other three check that it neither wraps nor moves on.
    for (int step = 0; step < 5; ++step) {
        engine.host.clock().sleepMs(101);
        animationTick(engine);
    }
    EXPECT_EQ(sprite.picture.cell, 2);
    // A changed pixel of frontBuffer would be redrawn by a presentation.
    setPixel(engine.screen.frontBuffer, 0, 0, kWhite);
    // A full cell time passes again, so a sprite still running would step and present here.
    engine.host.clock().sleepMs(101);
    animationTick(engine);
    EXPECT_EQ(pixelAt(engine.screen.frontBuffer, 0, 0), kWhite);
}

}  // namespace
}  // namespace velkan::test
