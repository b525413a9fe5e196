#pragma once
// Small games played with an input script: choices, buttons and text links,
// and what the player's pointer and clicks made of them.
#include <map>
#include <sstream>
#include <string>

#include "program/dispatcher.h"
#include "program/program.h"
#include "resources/temporary_copy.h"
#include "scene_games.h"

namespace velkan::test {

// The game has started by then, so a click is not taken for one given before
// the wait.
inline constexpr const char* kAfterStart = "wait 1000\n";

struct InteractionGame {
    std::string definitions;
    std::string body;   // after "*start"
    std::string input;  // after kAfterStart
    std::map<std::string, std::string> files;
    uint64_t idleMs = 1000;  // a wait left waiting ends the run this long after
    std::optional<uint64_t> maxMs;

    GameRun run() const {
        GameDir dir;
        dir.write("0.txt", "*define\n" + definitions + "game\n*start\n" + body);
        for (const auto& [name, bytes] : files) dir.write(name, bytes);
        std::istringstream in(kAfterStart + input);
        HeadlessOptions options;
        options.input = parseInputScript(in);
        options.idleMs = idleMs;
        options.maxMs = maxMs;
        return runGame(dir, std::move(options));
    }
};

inline GameRun interact(std::string definitions, std::string body, std::string input) {
    InteractionGame game;
    game.definitions = std::move(definitions);
    game.body = std::move(body);
    game.input = std::move(input);
    return game.run();
}

// The variable %1 a game left.
inline int32_t firstVariable(const GameRun& run) {
    return run.engine->vars.numeric[1];
}

// A game started to its first command, for one command run with input
// flags set by hand; the input comes after kAfterStart.
class StartedGame {
public:
    explicit StartedGame(const std::string& input) {
        dir_.write("0.txt", "*define\ngame\n*start\nend\n");
        std::istringstream in(kAfterStart + input);
        HeadlessOptions options;
        options.input = parseInputScript(in);
        options.idleMs = 1000;
        options.messages = &messages_;
        host_ = std::make_unique<HeadlessHost>(std::move(options));
        engine_ = std::make_unique<Engine>(*host_, dir_.path());
        createTempDir(*engine_);
        initialisationPass(*engine_);
        resetGame(*engine_);
    }
    ~StartedGame() { shutDown(*engine_); }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    Engine& engine() { return *engine_; }

private:
    GameDir dir_;
    std::ostringstream messages_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<Engine> engine_;
};

inline Bgr windowPixel(const Engine& engine, int x, int y) {
    return pixelAt(engine.screen.windowSurface, x, y);
}

// The brightest channel value in an area of the window: the colour of the
// glyphs' fully covered pixels, where text lies.
inline int brightestIn(const GameRun& run, const Rect& area) {
    int brightest = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            for (uint8_t channel : windowPixel(run, x, y))
                brightest = std::max<int>(brightest, channel);
        }
    }
    return brightest;
}

}  // namespace velkan::test
