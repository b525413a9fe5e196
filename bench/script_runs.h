#pragma once
// Scripts the loop's benchmarks run to their end.
#include <string>

#include "engine/labels.h"
#include "engine/program_exit.h"
#include "program/engine.h"
#include "program/execution_loop.h"

namespace velkan::bench {

// Puts `text` in place of the engine's script, labels indexed.
inline void setScript(Engine& engine, std::string text) {
    engine.script.text = std::move(text);
    engine.script.scriptLength = int32_t(engine.script.text.size());
    buildLabelIndex(engine);
}

// Runs the game body from "start" to its `end`.
inline void runToEnd(Engine& engine) {
    jumpToLabel(engine, "start");
    try {
        executeScript(engine, false);
    } catch (const ProgramEnd&) {
    }
}

// Blocks of arithmetic and branching, each ending in a jump to the next.
inline std::string arithmeticScript() {
    constexpr int kBlocks = 2000;
    std::string text = "*define\ngame\n*start\n";
    for (int i = 0; i < kBlocks; ++i) {
        std::string n = std::to_string(i);
        text += "*b" + n + "\nmov %1," + n + "\nadd %1,%0:inc %0\n" +
                "if %1>=1000 mov %2,%1\nif %1<1000 && %0!=3 add %2,1\n" + "gosub *sub\ngoto *b" +
                std::to_string(i + 1) + "\n";
    }
    text += "*b" + std::to_string(kBlocks) + "\nend\n*sub\nadd %3,%1\nreturn\n";
    return text;
}

}  // namespace velkan::bench
