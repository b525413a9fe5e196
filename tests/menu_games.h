#pragma once
// Small games that wait for the player, driven by an input script: the
// lookback, the right-click menu and the input dialogs. What the window shows
// when the input runs out is read back pixel by pixel.
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "program/program.h"
#include "scene_games.h"

namespace velkan::test {

// Save slots that remember what the menu asked of them.
struct FakeSaves {
    std::vector<SaveSlot> slots = std::vector<SaveSlot>(kDefaultSaveSlotCount);
    std::vector<std::pair<char, int>> calls;  // 's' or 'l' and the slot
    int refusedSlot = 0;                      // its file is broken: loading it fails

    void plugInto(Engine& engine) {
        engine.menu.saveSlots.list = [this](Engine&) { return slots; };
        engine.menu.saveSlots.save = [this](Engine&, int slot) {
            calls.emplace_back('s', slot);
            slots[size_t(slot - 1)].used = true;
        };
        engine.menu.saveSlots.load = [this](Engine&, int slot) {
            calls.emplace_back('l', slot);
            return slot != refusedSlot;
        };
    }
};

// The game starts with `click` and the input with a click well after
// start-up, so the input that follows meets the game's first wait.
inline GameRun playInteraction(const std::string& definitions, const std::string& body,
                               const std::string& input,
                               const std::map<std::string, std::string>& files = {},
                               FakeSaves* saves = nullptr) {
    GameDir dir;
    dir.write("0.txt", "*define\n" + definitions + "game\n*start\nclick\n" + body);
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    HeadlessOptions options;
    std::istringstream in("wait 1000\nclick\n" + input);
    options.input = parseInputScript(in);
    options.idleMs = 1500;
    std::ostringstream messages;
    std::ostringstream soundLog;
    options.messages = &messages;
    options.soundLog = &soundLog;
    GameRun run;
    run.host = std::make_unique<HeadlessHost>(std::move(options));
    run.engine = std::make_unique<Engine>(*run.host, dir.path());
    if (saves) saves->plugInto(*run.engine);
    run.status = runProgram(*run.engine);
    run.messages = messages.str();
    run.soundLog = soundLog.str();
    return run;
}

// "■" fills its cell: page n of a game is n of them on one line, and the
// page a window shows is the number of cells whose middle has the colour.
inline constexpr const char* kBlock = "■";

inline std::string blocks(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += kBlock;
    return text;
}

inline Bgr bgr(int32_t rgb) {
    return {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)};
}

// Cells of the window's first line, at the default text position and font.
inline int cellsInColour(const GameRun& run, Bgr colour) {
    constexpr int kTextX = 8, kTextY = 16, kPitch = 26, kHalfCell = 13;
    int cells = 0;
    while (cells < 23 &&
           windowPixel(run, kTextX + cells * kPitch + kHalfCell, kTextY + kHalfCell) == colour) {
        ++cells;
    }
    return cells;
}

}  // namespace velkan::test
