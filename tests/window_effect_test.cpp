// The text window comes and goes through the window effect: it takes the
// effect's time and ends on the same picture as an instant change.
#include <gtest/gtest.h>

#include "graphics/scene/screen.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// No typing delay, so only the effect takes time.
constexpr const char* kWindow = "setwindow 8,16,4,3,26,26,0,2,0,1,1,#999999,0,0,639,479\n";

// A wipe of 320 ms in 16 steps, then the pause of 30 ms.
struct WindowEffectCase {
    const char* what;
    std::string body;  // between resettimer and gettimer %1
    int32_t atLeast;
    int32_t below;
};

TEST(WindowEffect, ShowingAndHidingTakeItsTimeAndEndOnTheInstantPicture) {
    const WindowEffectCase cases[] = {
        {"shown by text", "あ\n", 350, 370},
        {"shown and hidden by textoff", "あ\ntextoff\n", 700, 740},
        {"hidden by a scene change", "あ\nbg #ff0000,1\n", 700, 740},
    };
    for (const auto& c : cases) {
        auto run = [&](const std::string& windowEffect) {
            return runScript("*define\n" + windowEffect + "game\n*start\n" + kWindow +
                             "resettimer\n" + c.body + "gettimer %1\nend\n");
        };
        GameRun instant = run("");
        GameRun faded = run("windoweffect 4,320\n");
        ASSERT_EQ(instant.status, 0) << c.what << "\n" << instant.messages;
        ASSERT_EQ(faded.status, 0) << c.what << "\n" << faded.messages;
        EXPECT_LT(instant.engine->vars.numeric[1], 50) << c.what;
        EXPECT_GE(faded.engine->vars.numeric[1], c.atLeast) << c.what;
        EXPECT_LT(faded.engine->vars.numeric[1], c.below) << c.what;
        EXPECT_EQ(faded.engine->screen.windowSurface.bits,
                  instant.engine->screen.windowSurface.bits)
            << c.what;
        EXPECT_EQ(faded.engine->screen.frontBuffer.bits, instant.engine->screen.frontBuffer.bits)
            << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
