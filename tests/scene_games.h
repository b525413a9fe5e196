#pragma once
// Small games that change the scene, played headless; what they leave on the
// window is read back pixel by pixel.
#include <map>
#include <optional>
#include <string>

#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {

// A run's game phase starts after the start-up pauses (the window is shown
// for 500 ms, the game loop waits 5 ms): the first command of "*start" runs
// at this virtual time.
inline constexpr uint64_t kGameStartMs = 505;

struct SceneGame {
    std::string definitions;  // lines of the definition block
    std::string body;         // the game after "*start"
    std::map<std::string, std::string> files = {};
    std::optional<uint64_t> stopAtMs = {};  // counted from kGameStartMs
};

inline GameRun play(const SceneGame& game) {
    GameDir dir;
    dir.write("0.txt", "*define\n" + game.definitions + "game\n*start\n" + game.body);
    for (const auto& [name, bytes] : game.files) dir.write(name, bytes);
    HeadlessOptions options;
    if (game.stopAtMs) options.maxMs = kGameStartMs + *game.stopAtMs;
    return runGame(dir, std::move(options));
}

inline Bgr windowPixel(const GameRun& run, int x, int y) {
    return pixelAt(run.engine->screen.windowSurface, x, y);
}

inline std::string bmpOf(const Picture& picture) {
    return asString(bmpFileOf(picture));
}

// A picture of one colour.
inline Picture filled(int width, int height, Bgr colour) {
    return pictureOf(
        std::vector<std::vector<Bgr>>(size_t(height), std::vector<Bgr>(size_t(width), colour)));
}

inline int T(int a, int b) {
    return a * b / 255;
}

}  // namespace velkan::test
