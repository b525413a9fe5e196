// Any bytes as a save file, "gloval.sav" and "envdata" at once: the game
// reads the two at start-up and then loads the save, which shows the scene
// again, is refused or ends in a reported error, never in a crash; what was
// read stays in the bounds of the state it went into.
#include <cstdint>
#include <span>

#include "engine/program_exit.h"
#include "fuzz_support.h"
#include "persist/global_variables.h"
#include "persist/save_files.h"
#include "program/program.h"

namespace {

using namespace velkan;

// The seeds resume at "end", offset 40.
constexpr std::string_view kScript = "*define\nglobalon\ngame\n*start\nloadgame 1\nend\n";

void requireBounded(const Engine& engine) {
    fuzz::require(engine.exec.callStack.size() <= size_t(kCallStackDepth));
    const int historyPos = engine.text.history.historyPos;
    fuzz::require(historyPos >= 0 && historyPos <= kHistorySize);
    fuzz::require(engine.shell.cdDrive.size() <= kCdDriveCapacity);
    fuzz::require(engine.script.scriptCursor >= 0 &&
                  engine.script.scriptCursor <= engine.script.scriptLength);
}

// What `globalon` writes reads back the same.
void requireGlobalsRoundTrip(const Engine& engine) {
    Engine& reader = fuzz::sharedEngine();
    readGlobalVariables(reader);
    for (size_t n = kLocalVariableCount; n < kVariableCount; ++n) {
        fuzz::require(reader.vars.numeric[n] == engine.vars.numeric[n]);
        fuzz::require(reader.vars.strings[n] == engine.vars.strings[n]);
    }
}

// One host for every input: its font set-up is the slowest part of a run.
// Nothing ends it for idling, and the menu commands "envdata" posts are
// taken out after each input.
HeadlessHost& sharedHost() {
    static HeadlessHost host(fuzz::quietOptions({.idleMs = UINT64_MAX}));
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterEmptyGameDir();
    std::span<const uint8_t> bytes(data, size);
    fuzz::writeGameFile(
        "0.txt", std::span(reinterpret_cast<const uint8_t*>(kScript.data()), kScript.size()));
    for (const char* name : {"save1.dat", "gloval.sav", "envdata"}) {
        fuzz::writeGameFile(name, bytes);
    }
    HeadlessHost& host = sharedHost();
    auto game = std::make_unique<Engine>(host, ".");
    Engine& engine = *game;
    try {
        initialisationPass(engine);
        resetGame(engine);
        loadSaveFile(engine, 1);
    } catch (const FatalScriptError&) {
    }
    requireBounded(engine);
    writeGlobalVariables(engine);
    requireGlobalsRoundTrip(engine);
    while (host.pumpOne()) {
    }
    return 0;
}
