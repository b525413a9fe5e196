#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

enum class RgosubResumeKind { ClickWait = 0, PageWait = 1, Choice = 2 };

// Flags that carry requests between commands, the window procedure and the
// execution loop.
struct ExecutionState {
    std::string_view command;           // the running command's name, from its row
    bool definitionPhase = false;       // the definition block runs, not the game
    bool gameCommandSeen = false;       // `game` ran: the definition block is over
    bool fullRestartRequested = false;  // `definereset`
    bool resetRequested = false;        // the system menu's reset
    bool gameLoaded = false;            // the system menu loaded a saved game
    std::vector<int32_t> callStack;     // return offsets of every kind of subroutine
    // Set by the system menu when it starts the right-click subroutine from a
    // wait; `return` shows that wait again.
    bool rgosubPending = false;
    RgosubResumeKind rgosubResumeKind = RgosubResumeKind::ClickWait;
};

}  // namespace velkan
