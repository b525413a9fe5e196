// `blt` and `ofscpy`: drawing straight onto the window, past frontBuffer.
#include <gtest/gtest.h>

#include "graphics/scene/composition.h"
#include "graphics/scene/screen.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// Button picture pixel (x, y) holds x + 1 and y + 1, never black.
Bgr buttonColour(int x, int y) {
    // Untouched window pixels compare equal to Bgr{}, so a colour that is never black tells a
    // copied pixel from one left alone.
    return {uint8_t(x + 1), uint8_t(y + 1), 7};
}

// Each scene gets its own engine with fresh screen surfaces and a 4 x 2 button picture, so nothing
// drawn in one case can reach the next.
struct WindowScene {
    TestEngine t;
    Engine& engine = *t.engine;
    WindowScene() {
        createScreenSurfaces(engine);
        std::vector<std::vector<Bgr>> rows(2, std::vector<Bgr>(4));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) rows[size_t(y)][size_t(x)] = buttonColour(x, y);
        }
        // The cast assigns the image part alone; whatever else buttonPicture holds keeps its
        // value.
        static_cast<DibImage&>(engine.buttons.buttonPicture) = pictureOf(rows);
    }
    void run(const std::string& command, const std::string& arguments) {
        runCommand(engine, command, arguments);
    }
    Bgr window(int x, int y) const { return pixelAt(engine.screen.windowSurface, x, y); }
};

TEST(Blt, CopiesOrStretchesTheButtonPictureOntoTheWindow) {
    struct Case {
        const char* what;
        std::string arguments;
        int x, y;
        Bgr expected;
    };
    // The arguments are destination x, y, width and height, then source x and y, then an optional
    // source size that otherwise equals the destination's. Stretching 4 x 2 to 8 x 4, window x 13
    // is 3 pixels in and reads column 3 * 4 / 8 = 1. Halving to 2 x 1, window x 11 reads column 1
    // * 4 / 2 = 2. In the far case x plus width is 4000000000, more than an int32_t holds.
    const Case cases[] = {
        {"1:1 at the destination", "10,20,4,2,0,0", 13, 21, buttonColour(3, 1)},
        {"a source rectangle inside", "10,20,2,1,1,1", 11, 20, buttonColour(2, 1)},
        {"right of the copy stays", "10,20,2,1,1,1", 12, 20, Bgr{}},
        {"stretched twice: the second column", "10,20,8,4,0,0,4,2", 13, 20, buttonColour(1, 0)},
        {"stretched twice: the last row", "10,20,8,4,0,0,4,2", 17, 23, buttonColour(3, 1)},
        {"halved", "10,20,2,1,0,0,4,2", 11, 20, buttonColour(2, 0)},
        {"outside the picture stays", "10,20,4,2,2,0", 12, 20, Bgr{}},
        {"off the screen's edge", "638,478,4,2,0,0", 639, 479, buttonColour(1, 1)},
        {"no size draws nothing", "10,20,0,2,0,0", 10, 20, Bgr{}},
        {"a mirrored size draws nothing", "10,20,4,2,0,0,-4,2", 10, 20, Bgr{}},
        {"far out of range draws nothing", "2000000000,20,2000000000,2,0,0", 10, 20, Bgr{}},
    };
    for (const Case& c : cases) {
        WindowScene scene;
        scene.run("blt", c.arguments);
        EXPECT_EQ(scene.window(c.x, c.y), c.expected) << c.what;
        // The same place in frontBuffer must stay black even where the window was drawn on.
        EXPECT_EQ(pixelAt(scene.engine.screen.frontBuffer, c.x, c.y), Bgr{}) << c.what;
    }
}

TEST(Blt, APaletteButtonPictureDrawsThroughItsPalette) {
    WindowScene scene;
    Picture& button = scene.engine.buttons.buttonPicture;
    createImage(button, 1, 1, kPaletteBits);
    // With 256 entries any byte is a valid index. The single pixel is not written here, so the
    // expected colour relies on createImage leaving it at index 0.
    button.palette.assign(256, PaletteEntry{});
    button.palette[0] = {1, 2, 3, 0};
    scene.run("blt", "5,5,1,1,0,0");
    EXPECT_EQ(scene.window(5, 5), (Bgr{1, 2, 3}));
}

TEST(Blt, WithoutAButtonPictureDrawsNothing) {
    WindowScene scene;
    resetPicture(scene.engine.buttons.buttonPicture);
    scene.run("blt", "0,0,4,2,0,0");
    EXPECT_EQ(scene.window(0, 0), Bgr{});
}

TEST(Blt, TheNextRepaintRemovesTheDrawingUnlessOfscpyKeptIt) {
    for (bool kept : {false, true}) {
        WindowScene scene;
        scene.run("blt", "0,0,4,2,0,0");
        if (kept) scene.run("ofscpy", "");
        // The repaint covers the whole drawing, including the pixel checked at (1, 1), so that
        // pixel shows what frontBuffer holds: black, or the drawing once ofscpy has run.
        showOnWindow(scene.engine, Rect{0, 0, 4, 2});
        EXPECT_EQ(scene.window(1, 1), kept ? buttonColour(1, 1) : Bgr{}) << kept;
    }
}

}  // namespace
}  // namespace velkan::test
