// The transition effects: each kind's frames at known virtual times and its
// end picture, computed from the kinds' geometry and blend rules. Every
// effect here starts at the game's start (the scene before it is presented
// with the instant effect, which takes no time).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "graphics/effects/effects.h"
#include "graphics/scene/screen.h"
#include "scene_games.h"

namespace velkan::test {
namespace {

constexpr int W = 640;
constexpr int H = 480;

// Every pixel tells its coordinates and which picture it belongs to.
Bgr tagged(int x, int y, int tag) {
    return {uint8_t(x & 0xff), uint8_t(y & 0xff), uint8_t(tag + (x >> 8) + 4 * (y >> 8))};
}
constexpr int kOld = 0x40;
constexpr int kNew = 0x80;

Picture taggedPicture(int tag) {
    Picture picture;
    createImage(picture, W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) setPixel(picture, x, y, tagged(x, y, tag));
    }
    return picture;
}

const std::map<std::string, std::string>& pictureFiles() {
    static const std::map<std::string, std::string> files = {
        {"old.bmp", bmpOf(taggedPicture(kOld))}, {"new.bmp", bmpOf(taggedPicture(kNew))}};
    return files;
}

// Plays old.bmp, then new.bmp with the effect argument, stopping `stopAt` ms
// into the effect (none: to the end).
GameRun playEffect(const std::string& effect, std::optional<uint64_t> stopAt,
                   const std::string& definitions = "",
                   std::map<std::string, std::string> extraFiles = {}) {
    auto files = pictureFiles();
    files.insert(extraFiles.begin(), extraFiles.end());
    return play(
        {definitions, "bg \"old.bmp\",1\nbg \"new.bmp\"," + effect + "\nend\n", files, stopAt});
}

// Checks every pixel of the window against the picture a rule says it shows.
void expectWindow(const GameRun& run, const std::string& what,
                  const std::function<Bgr(int, int)>& expected) {
    ASSERT_NE(run.engine, nullptr);
    int wrong = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            Bgr want = expected(x, y);
            if (windowPixel(run, x, y) != want && ++wrong <= 3) {
                ADD_FAILURE() << what << ": pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

Bgr oldAt(int x, int y) {
    return tagged(x, y, kOld);
}
Bgr newAt(int x, int y) {
    return tagged(x, y, kNew);
}

// Which lines a kind has copied after some steps.
using LineRule = std::function<bool(int line)>;

struct LineCase {
    int kind;
    int durationMs;  // 10 ms a step
    bool columns;
    LineRule copiedAfterFourSteps;
};

// The soft wipes copy the lines front - 23j, j < 24, the front moving 24 a step.
LineRule wipeLines(int reach, bool forward, int steps = 4) {
    std::set<int> lines;
    for (int step = 0; step < steps; ++step) {
        int front = forward ? 24 * step : reach - 24 * step;
        for (int j = 0; j < 24; ++j) lines.insert(front - 23 * j);
    }
    return [lines](int line) { return lines.count(line) > 0; };
}

TEST(LineEffects, FramesAndEndPicture) {
    const std::vector<LineCase> cases = {
        {2, 160, true, [](int x) { return x % 16 <= 3; }},
        {3, 160, true, [](int x) { return x % 16 >= 12; }},
        {4, 160, false, [](int y) { return y % 16 <= 3; }},
        {5, 160, false, [](int y) { return y % 16 >= 12; }},
        {6, 480, true, wipeLines(W * 1170 / 640 - 1, true)},
        {7, 480, true, wipeLines(W * 1170 / 640 - 1, false)},
        {8, 420, false, wipeLines(H * 1010 / 480 - 1, true)},
        {9, 420, false, wipeLines(H * 1010 / 480 - 1, false)},
    };
    for (const LineCase& c : cases) {
        std::string effect = std::to_string(c.kind) + "," + std::to_string(c.durationMs);
        std::string what = "kind " + std::to_string(c.kind);
        GameRun mid = playEffect(effect, 35);
        expectWindow(mid, what + " after four steps", [&](int x, int y) {
            return c.copiedAfterFourSteps(c.columns ? x : y) ? newAt(x, y) : oldAt(x, y);
        });
        GameRun done = playEffect(effect, std::nullopt);
        EXPECT_EQ(done.status, 0) << done.messages;
        expectWindow(done, what + " at the end", newAt);
    }
}

TEST(LineEffects, WipesReachFurtherOnTheLargeScreen) {
    // At 800 wide the front runs to 800 * 1170 / 640 - 1 and a step of a
    // 384 ms wipe takes (800 * 384 / 640) / 48 = 10 ms; the first columns come
    // in at the eleventh step.
    GameRun run =
        runScript(";mode800\n*define\ngame\n*start\nbg #ff0000,1\nbg #00ff00,7,384\nend\n",
                  {.input = {}, .maxMs = kGameStartMs + 105});
    LineRule copied = wipeLines(800 * 1170 / 640 - 1, false, 11);
    int wrong = 0, green = 0;
    for (int x = 0; x < 800; ++x) {
        Bgr want = copied(x) ? Bgr{0, 255, 0} : Bgr{0, 0, 255};
        if (windowPixel(run, x, 300) != want) ++wrong;
        if (copied(x)) ++green;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(green, 0);
}

TEST(LineEffects, SixteenStepsOfTheDurationAndThePause) {
    GameRun run = playEffect("2,160", std::nullopt);
    EXPECT_EQ(run.engine->host.clock().nowMs(), kGameStartMs + 160 + 30);
}

TEST(SlideEffects, TheOldPictureIsPushedOut) {
    struct SlideCase {
        int kind;
        std::function<Bgr(int, int)> afterFourSteps;  // 32 columns or 24 rows have come in
    };
    const std::vector<SlideCase> cases = {
        {11, [](int x, int y) { return x < 32 ? newAt(x + 608, y) : oldAt(x - 32, y); }},
        {12, [](int x, int y) { return x >= 608 ? newAt(x - 608, y) : oldAt(x + 32, y); }},
        {13, [](int x, int y) { return y < 24 ? newAt(x, y + 456) : oldAt(x, y - 24); }},
        {14, [](int x, int y) { return y >= 456 ? newAt(x, y - 456) : oldAt(x, y + 24); }},
    };
    for (const SlideCase& c : cases) {
        std::string effect = std::to_string(c.kind) + ",800";  // 10 ms a step
        std::string what = "kind " + std::to_string(c.kind);
        expectWindow(playEffect(effect, 35), what + " after four steps", c.afterFourSteps);
        GameRun done = playEffect(effect, std::nullopt);
        expectWindow(done, what + " at the end", newAt);
        EXPECT_EQ(done.engine->host.clock().nowMs(), kGameStartMs + 800 + 30) << what;
    }
}

TEST(CrossFade, RenewsAlternateBytesLevelByLevel) {
    // 2560 ms: 10 ms a level. Frames 1 to 4 have run at 35 ms: the odd bytes
    // of each row were last blended at level 3, the even ones at level 4.
    GameRun mid = playEffect("10,2560", 35);
    expectWindow(mid, "level 4", [](int x, int y) {
        Bgr old = oldAt(x, y), fresh = newAt(x, y), out;
        for (int c = 0; c < 3; ++c) {
            int level = (x * 3 + c) % 2 == 0 ? 4 : 3;
            out[c] = uint8_t(T(255 - level, old[c]) + T(level, fresh[c]));
        }
        return out;
    });
    GameRun done = playEffect("10,2560", std::nullopt);
    expectWindow(done, "the end", newAt);
    EXPECT_EQ(pixelAt(done.engine->screen.frontBuffer, 17, 33), newAt(17, 33));
}

TEST(CrossFade, CountsTheParityFromTheAreasRowStart) {
    // A 5 x 5 picture in the centre slot stands at (318, 475); with the empty
    // slot's old corner the area is 325 pixels wide, an odd number of bytes.
    Picture picture = filled(5, 5, {0, 0, 255});
    setPixel(picture, 0, 0, {255, 0, 255});
    auto files = pictureFiles();
    files["p.bmp"] = bmpOf(picture);
    GameRun mid = play({"", "bg \"old.bmp\",1\nld c,\"p.bmp\",10,2560\nend\n", files, 35});
    expectWindow(mid, "level 4 in the area", [](int x, int y) {
        Bgr old = oldAt(x, y);
        if (x >= 325) return old;
        bool inPicture = x >= 318 && x < 323 && y >= 475 && !(x == 318 && y == 475);
        Bgr fresh = inPicture ? Bgr{0, 0, 255} : old, out;
        for (int c = 0; c < 3; ++c) {
            int level = (x * 3 + c) % 2 == 0 ? 4 : 3;
            out[c] = uint8_t(T(255 - level, old[c]) + T(level, fresh[c]));
        }
        return out;
    });
}

TEST(CrossFade, WithoutDurationChangesAtOnce) {
    GameRun run = playEffect("10,0", std::nullopt);
    EXPECT_EQ(run.status, 0) << run.messages;
    expectWindow(run, "no duration", newAt);
}

// A 4 x 2 mask tile; its blue bytes are the mask values.
const std::vector<std::vector<int>> kMaskValues = {{0, 50, 100, 150}, {200, 250, 255, 30}};

int maskAt(int x, int y) {
    return kMaskValues[size_t(y % 2)][size_t(x % 4)];
}

std::map<std::string, std::string> maskFile() {
    std::vector<std::vector<Bgr>> rows;
    for (const auto& values : kMaskValues) {
        auto& row = rows.emplace_back();
        for (int v : values) row.push_back({uint8_t(v), 7, 9});
    }
    return {{"mask.bmp", bmpOf(pictureOf(rows))}};
}

TEST(MaskEffects, HardWipeChangesPixelsUpToTheLevel) {
    // 2560 ms: 10 ms a level; at 1005 ms level 101 has been drawn.
    GameRun mid = playEffect("15,2560,\"mask.bmp\"", 1005, "", maskFile());
    expectWindow(mid, "level 101",
                 [](int x, int y) { return maskAt(x, y) <= 101 ? newAt(x, y) : oldAt(x, y); });
    GameRun done = playEffect("15,2560,\"mask.bmp\"", std::nullopt, "", maskFile());
    EXPECT_EQ(done.status, 0) << done.messages;
    expectWindow(done, "the end", newAt);
}

TEST(MaskEffects, SoftMaskFadesEachPixelOverTheLevelsAfterItsValue) {
    // 5120 ms: 10 ms a level; a pixel blends at level L with weight L - m.
    auto fadedAt = [](int level) {
        return [level](int x, int y) {
            int delta = level - maskAt(x, y);
            if (delta <= 0) return oldAt(x, y);
            if (delta > 254) return newAt(x, y);
            Bgr old = oldAt(x, y), fresh = newAt(x, y), out;
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t(T(255 - delta, old[c]) + T(delta, fresh[c]));
            return out;
        };
    };
    for (int level : {101, 301}) {
        GameRun mid = playEffect("18,5120,\"mask.bmp\"", uint64_t(level) * 10 - 5, "", maskFile());
        expectWindow(mid, "level " + std::to_string(level), fadedAt(level));
    }
    GameRun done = playEffect("18,5120,\"mask.bmp\"", std::nullopt, "", maskFile());
    expectWindow(done, "the end", newAt);
}

// Blocks anchored at the bottom-left corner take the colour of their own
// bottom-left pixel.
std::function<Bgr(int, int)> blocksOf(int size, Bgr (*picture)(int, int)) {
    return [size, picture](int x, int y) {
        return picture(x / size * size, H - 1 - (H - 1 - y) / size * size);
    };
}

TEST(Mosaic, OutLeavesTheScreenInBlocksUntilThePrint) {
    expectWindow(playEffect("16,100", 5), "5-pixel blocks", blocksOf(5, oldAt));
    expectWindow(playEffect("16,100", 25), "20-pixel blocks", blocksOf(20, oldAt));
    GameRun done = playEffect("16,100", std::nullopt);
    expectWindow(done, "the end", blocksOf(160, oldAt));
    EXPECT_EQ(done.engine->host.clock().nowMs(), kGameStartMs + 60 + 30);

    auto files = pictureFiles();
    GameRun printed =
        play({"", "bg \"old.bmp\",1\nbg \"new.bmp\",16,100\nprint 1\nend\n", files, std::nullopt});
    expectWindow(printed, "after print 1", newAt);
}

TEST(Mosaic, InComesOutOfShrinkingBlocks) {
    expectWindow(playEffect("17,100", 5), "160-pixel blocks", blocksOf(160, newAt));
    expectWindow(playEffect("17,100", 35), "20-pixel blocks", blocksOf(20, newAt));
    expectWindow(playEffect("17,100", std::nullopt), "the end", newAt);
}

TEST(EffectTable, DefinedNumbersCarryKindDurationAndMask) {
    GameRun run =
        play({"effect 5,10,1000\neffect 2,1\neffect 3,15,200,\"m.bmp\"\n"
              "windoweffect 18,300,\"w.bmp\"\n",
              "end\n"});
    EXPECT_EQ(run.status, 0) << run.messages;
    const EffectState& effects = run.engine->effects;
    auto entry = [](const Effect& e) { return std::tuple(e.kind, e.durationMs, e.mask); };
    EXPECT_EQ(entry(effects.effectTable[5]), std::tuple(10, 1000, std::string()));
    EXPECT_EQ(entry(effects.effectTable[2]), std::tuple(1, 0, std::string()));
    EXPECT_EQ(entry(effects.effectTable[3]), std::tuple(15, 200, std::string("m.bmp")));
    EXPECT_EQ(entry(effects.effectTable[0]), std::tuple(0, 0, std::string()));
    EXPECT_EQ(entry(effects.effectTable[1]), std::tuple(1, 0, std::string()));
    EXPECT_EQ(effects.effectTable[4].kind, -1);
    EXPECT_EQ(entry(effects.windowEffect), std::tuple(18, 300, std::string("w.bmp")));
}

TEST(EffectTable, TimingOfDefinedEffects) {
    struct TimingCase {
        const char* what;
        std::string definitions;
        std::string effect;
        uint64_t tookMs;
    };
    const std::vector<TimingCase> cases = {
        // Each level waits out 1000 / 256 = 3 ms: 254 steps, then the pause.
        {"a defined cross-fade", "effect 5,10,1000\n", "5", 254 * 3 + 30},
        {"an instant definition reads no duration and has no pause", "effect 2,1\n", "2", 0},
        {"effectblank sets the pause", "effectblank 100\neffect 2,2,160\n", "2", 160 + 100},
        {"a kind given directly", "", "4,320", 320 + 30},
    };
    for (const TimingCase& c : cases) {
        GameRun run = playEffect(c.effect, std::nullopt, c.definitions);
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.messages;
        EXPECT_EQ(run.engine->host.clock().nowMs(), kGameStartMs + c.tookMs) << c.what;
        expectWindow(run, c.what, newAt);
    }
}

TEST(EffectTable, SkipModeHalvesTheDuration) {
    TestEngine t;
    Engine& engine = *t.engine;
    createScreenSurfaces(engine);
    engine.input.skipMode = true;
    uint32_t start = engine.host.clock().nowMs();
    runEffect(engine, Effect{2, 1000, {}}, std::nullopt);
    // 500 ms in 16 steps of 31 ms, then the pause.
    EXPECT_EQ(engine.host.clock().nowMs() - start, 16u * 31 + 30);
}

// A window that takes 5 ms to show each frame, as on a slow machine.
class SlowWindow : public HeadlessHost {
public:
    SlowWindow() : HeadlessHost(HeadlessOptions{}) {}
    void present(const Picture&, const Rect&) override {
        ++frames;
        clock().sleepMs(5);
    }
    int frames = 0;
};

TEST(EffectTiming, ASlowMachineDropsFramesNotTime) {
    struct SlowCase {
        Effect effect;
        int levels;  // what a machine that is never late shows
    };
    for (const SlowCase& c : std::vector<SlowCase>{{{kEffectCrossFade, 256, {}}, 255},
                                                   {{kEffectSoftMask, 512, "mask.bmp"}, 511}}) {
        GameDir dir;
        for (const auto& [name, bytes] : maskFile()) dir.write(name, bytes);
        SlowWindow window;
        Engine engine(window, dir.path());
        createScreenSurfaces(engine);
        resetEffectTable(engine);
        uint32_t start = window.clock().nowMs();
        runEffect(engine, c.effect, std::nullopt);
        uint32_t took = window.clock().nowMs() - start - 30;  // without the pause
        EXPECT_NEAR(took, c.effect.durationMs, 10) << c.effect.kind;
        EXPECT_LT(window.frames, c.levels / 4) << c.effect.kind;
    }
}

TEST(EffectTable, Errors) {
    const std::string start = "*define\ngame\n*start\n";
    const char* invalidKind = "不正なエフェクト番号です。EFFECT命令をチェックしてください。";
    expectFatalErrors({
        {"effect 1", "*define\neffect 1,1\ngame\n", "パラメータエラー",
         "effect命令の第一パラメータは2～255です。"},
        {"effect 256", "*define\neffect 256,10,100\ngame\n", "パラメータエラー",
         "effect命令の第一パラメータは2～255です。"},
        {"an undefined number", start + "bg black,7\n", "エラー", "未定義のエフェクトを使いました"},
        {"a number beyond the table", start + "bg black,300\n", "エラー",
         "未定義のエフェクトを使いました"},
        {"a kind given directly beyond 18", start + "bg black,19,100\n", "エラー", invalidKind},
        {"a stored kind beyond 18", "*define\neffect 9,-2,100\ngame\n*start\nprint 9\n", "エラー",
         invalidKind},
        {"a fade without its duration", "*define\neffect 2,10\ngame\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"a mask kind without its mask", "*define\neffect 2,15,100\ngame\n", "構文エラー",
         "コンマが必要なところにコンマが有りません。"},
        {"a missing mask picture", start + "print 15,100,\"none.bmp\"\n", "ロードエラー",
         "ファイルnone.bmpを開けません。"},
    });
}

}  // namespace
}  // namespace velkan::test
