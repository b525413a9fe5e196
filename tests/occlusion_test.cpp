// Composition leaves out what layers above cover; the pixels must come out
// as though every layer had been drawn whole, bottom to top.
#include "graphics/scene/occlusion.h"

#include <gtest/gtest.h>

#include <random>

#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "scene_games.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Every pixel nothing covers lies in a span; a span never reaches outside
// what was asked for.
TEST(Occlusion, SpansHoldEveryUncoveredPixel) {
    // The seed is fixed, so a failure repeats with the same covers.
    std::mt19937 random(7);
    for (int width : {13, 64, 640, 1100}) {
        // Four rows away from the origin, with right and bottom exclusive: for width 13 the
        // columns are 5 to 17. The flags in `covered` are indexed from the area's corner.
        const Rect area{5, 3, 5 + width, 3 + 4};
        Occlusion occlusion;
        occlusion.reset(area);
        std::vector<std::vector<bool>> covered(4, std::vector<bool>(size_t(width)));
        for (int n = 0; n < 40; ++n) {
            const int y = area.top + int(random() % 4);
            const int left = area.left + int(random() % unsigned(width));
            const int right = std::min(area.right, left + 1 + int(random() % 90));
            occlusion.cover(y, left, right);
            for (int x = left; x < right; ++x)
                covered[size_t(y - area.top)][size_t(x - area.left)] = true;
        }
        for (int y = area.top; y < area.bottom; ++y) {
            // Asks for less than the area, so spans have to be cut at the asked ends: for width 13
            // they must stay within columns 7 to 16.
            const int left = area.left + 2, right = area.right - 1;
            std::vector<RowSpan> spans;
            occlusion.addUncovered(y, left, right, spans);
            std::vector<bool> inSpan(static_cast<size_t>(width));
            for (const RowSpan& span : spans) {
                ASSERT_EQ(span.y, y);
                ASSERT_GE(span.left, left);
                ASSERT_LE(span.right, right);
                for (int x = span.left; x < span.right; ++x) inSpan[size_t(x - area.left)] = true;
            }
            // Checked one way only: a span may take in covered pixels, which costs just extra
            // drawing, but an uncovered pixel outside the spans would be left undrawn.
            for (int x = left; x < right; ++x) {
                if (!covered[size_t(y - area.top)][size_t(x - area.left)]) {
                    ASSERT_TRUE(inSpan[size_t(x - area.left)]) << width << ": " << x << "," << y;
                }
            }
        }
    }
}

// Neighbouring pixels differ, and the seed sets one picture apart from another, so a layer
// misplaced or out of order shows in a comparison. The values wrap at 256.
Picture patterned(int width, int height, int seed) {
    Picture picture;
    createImage(picture, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            setPixel(picture, x, y,
                     {uint8_t(x * 7 + seed), uint8_t(y * 5 + seed), uint8_t(seed * 31)});
        }
    }
    return picture;
}

// A disc on the key colour of the top-left corner.
Picture keyedDisc(int side, int seed) {
    Picture picture = patterned(side, side, seed);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distances from the centre are doubled to stay in whole numbers. With side 90, pixel
            // (45, 45) gives 0 and is in the disc; (1, 1) gives 2 * 88 * 88 = 15488, over 8100,
            // and takes the key colour.
            const int dx = 2 * x - side, dy = 2 * y - side;
            if (dx * dx + dy * dy >= side * side || (x == 0 && y == 0))
                setPixel(picture, x, y, {255, 0, 255});
        }
    }
    picture.transMode = kTransTopLeftKey;
    return picture;
}

// Colour half, then a mask that is opaque in the middle, soft at the edges
// and clear outside.
Picture maskedBand(int half, int height, int seed) {
    Picture colour = patterned(half, height, seed);
    Picture picture;
    createImage(picture, 2 * half, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < half; ++x) {
            setPixel(picture, x, y, pixelAt(colour, x, y));
            // Counts in from the nearer side, less 0 to 4 depending on the row, so the edge is
            // ragged. Mask 255 is clear and 0 opaque: on row 0 of a wide band, x = 0 gives 255, x
            // = 3 gives 255 - 90 = 165 and x = 8 gives 0.
            const int edge = std::min(x, half - 1 - x) - y % 5;
            const uint8_t mask = edge < 0 ? 255 : edge < 8 ? uint8_t(255 - edge * 30) : 0;
            setPixel(picture, half + x, y, {mask, 0, 0});
        }
    }
    picture.transMode = kTransAlphaMask;
    return picture;
}

// The scene with every layer drawn whole, bottom to top, in the area.
Picture drawnWhole(Engine& engine, const Rect& area) {
    Picture out = engine.screen.backgroundPicture;
    // ClipRect includes its last column and row while Rect does not, hence the - 1.
    const ClipRect clip{area.left, area.top, area.right - 1, area.bottom - 1};
    auto draw = [&](const Picture& picture, int x, int y) {
        drawPicture(engine, picture, out, clip, x, y);
    };
    const int32_t humanz = engine.scene.humanzLevel;
    const auto& sprites = engine.sprites.spriteTable;
    // Higher sprite numbers lie lower, so the loops count down and sprite 0 ends on top. Sprites
    // above humanz go behind the standing pictures, the rest in front.
    for (int n = kSpriteCount - 1; n > humanz; --n) {
        if (!sprites[size_t(n)].name.empty() && sprites[size_t(n)].visible)
            draw(sprites[size_t(n)].picture, sprites[size_t(n)].x, sprites[size_t(n)].y);
    }
    for (const StandingSlot& slot : engine.scene.standingSlots) {
        if (!slot.name.empty()) draw(slot.picture, slot.x, slot.y);
    }
    for (int n = humanz; n >= 0; --n) {
        if (!sprites[size_t(n)].name.empty() && sprites[size_t(n)].visible)
            draw(sprites[size_t(n)].picture, sprites[size_t(n)].x, sprites[size_t(n)].y);
    }
    return out;
}

// Heavily overlapping layers of every kind: copied, keyed, masked, blended
// and paletted, some reaching past the screen's edges.
void buildCrowdedScene(Engine& engine) {
    createScreenSurfaces(engine);
    // Assigns only the image part of the picture; its other fields stay as they were.
    static_cast<DibImage&>(engine.screen.backgroundPicture) = patterned(640, 480, 3);
    // The sprites used are 0, 3, 6 and so on to 117, so with the divide at 20 seven of them (0 to
    // 18) lie in front of the standing pictures and 33 behind.
    engine.scene.humanzLevel = 20;
    std::mt19937 random(11);
    for (int n = 0; n < 40; ++n) {
        Sprite& sprite = engine.sprites.spriteTable[size_t(n * 3)];
        switch (n % 5) {
            case 0:
                sprite.picture = keyedDisc(90 + n, n);
                break;
            case 1:
                sprite.picture = patterned(70, 50, n);
                sprite.picture.transMode = kTransOpaque;
                break;
            case 2:
                sprite.picture = maskedBand(80, 60, n);
                break;
            case 3:
                sprite.picture = keyedDisc(60, n);
                sprite.picture.alphaLevel = 120;
                break;
            default: {
                Picture& p = sprite.picture;
                createImage(p, 50, 40, kPaletteBits);
                p.palette.assign(kPaletteSize, PaletteEntry{});
                for (int i = 0; i < kPaletteSize; ++i)
                    p.palette[size_t(i)] = {uint8_t(i), uint8_t(n), uint8_t(~i), 0};
                for (int y = 0; y < 40; ++y) {
                    // Index 9 is the key and fills the columns below 10 and above 40. In between,
                    // x + y runs from 10 to 79, so the key does not turn up there.
                    for (int x = 0; x < 50; ++x)
                        p.row(y)[x] = uint8_t(x < 10 || x > 40 ? 9 : x + y);
                }
                p.transMode = kTransExplicitKey;
                p.keyIndex = 9;
            }
        }
        sprite.name = "sprite";
        sprite.visible = 1;
        // From -40 to 659 across and -40 to 499 down, so layers can stick out on every side of the
        // screen.
        sprite.x = int(random() % 700) - 40;
        sprite.y = int(random() % 540) - 40;
    }
    for (int slot = 0; slot < 3; ++slot) {
        StandingSlot& standing = engine.scene.standingSlots[size_t(slot)];
        standing.picture = slot == 1 ? patterned(200, 300, 40) : maskedBand(200, 400, 50 + slot);
        standing.name = "standing";
        standing.x = 60 + slot * 180;
        standing.y = 80;
    }
}

TEST(Occlusion, CompositionEqualsDrawingEveryLayerWhole) {
    TestEngine t;
    Engine& engine = *t.engine;
    buildCrowdedScene(engine);
    const Rect whole{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    composeScene(engine);
    ASSERT_EQ(engine.screen.sceneBuffer.bits, drawnWhole(engine, whole).bits);

    for (const DirtyRect& dirty :
         {DirtyRect{100, 50, 130, 90}, DirtyRect{0, 0, 17, 479}, DirtyRect{333, 200, 639, 201}}) {
        // The comparison takes in the whole buffer, but only composedArea is drawn. Resetting to
        // the background makes the rest equal to what drawnWhole starts from.
        engine.screen.sceneBuffer.bits = engine.screen.backgroundPicture.bits;
        composeScene(engine, dirty);
        const Rect area = composedArea(engine, dirty);
        const Picture expected = drawnWhole(engine, area);
        ASSERT_EQ(engine.screen.sceneBuffer.bits, expected.bits) << dirty.left << "," << dirty.top;
    }
}

// The cover worked out for one frame serves the next while nothing changed;
// a layer moved, hidden or changed in a writer's hands is seen.
TEST(Occlusion, TheCoverIsKeptOnlyWhileNothingChanged) {
    TestEngine t;
    Engine& engine = *t.engine;
    buildCrowdedScene(engine);
    const Rect whole{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    struct Change {
        const char* what;
        void (*apply)(Engine& engine);
    };
    const Change changes[] = {
        {"nothing", [](Engine&) {}},
        {"a sprite moved", [](Engine& e) { e.sprites.spriteTable[0].x += 7; }},
        {"a sprite hidden", [](Engine& e) { e.sprites.spriteTable[3].visible = 0; }},
        {"a keyed sprite blended",
         [](Engine& e) {
             e.sprites.spriteTable[15].picture.alphaLevel = 100;
             // A move or a hide is written straight to the sprite with no further call; a change
             // inside the picture is followed by sceneChanged.
             sceneChanged(e);
         }},
    };
    for (const Change& change : changes) {
        // Works out the cover before the change, so the second composition has one to reuse or
        // drop. The scene is built once, so the changes add up over the loop.
        composeScene(engine);
        change.apply(engine);
        engine.screen.sceneBuffer.bits = engine.screen.backgroundPicture.bits;
        composeScene(engine);
        ASSERT_EQ(engine.screen.sceneBuffer.bits, drawnWhole(engine, whole).bits) << change.what;
    }
}

// `windowback` puts the text window between the standing pictures and the
// upper sprites: a sprite covers the window, the window shades what lies
// below. The window's colour multiplies the whole screen.
TEST(Occlusion, TheTextWindowBehindSpritesLiesBetweenTheLayers) {
    const Bgr red{0, 0, 255};
    const Bgr shadedRed{0, 0, uint8_t(T(255, 0x99))}, shadedWhite{153, 153, 153};
    for (bool behind : {false, true}) {
        SceneGame game;
        game.definitions = behind ? "windowback\n" : "";
        game.files = {{"red.bmp", bmpOf(filled(4, 2, red))}};
        // The picture fills (0, 0) to (3, 1), so of the pixels read below (1, 1) lies on the
        // sprite and (10, 1) on the white background.
        game.body = "bg white,1\nlsp 0,\":c;red.bmp\",0,0\nあ\nend\n";
        GameRun run = play(game);
        ASSERT_EQ(run.status, 0) << run.messages;
        // With `windowback` the sprite lies over the window and keeps its red; otherwise the
        // window shades it. The white is shaded either way.
        EXPECT_EQ(windowPixel(run, 1, 1), behind ? red : shadedRed) << behind;
        EXPECT_EQ(windowPixel(run, 10, 1), shadedWhite) << behind;
    }
}

}  // namespace
}  // namespace velkan::test
