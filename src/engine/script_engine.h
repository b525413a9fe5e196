#pragma once
#include <string>

#include "engine/execution_state.h"
#include "engine/labels.h"
#include "engine/name_log.h"
#include "engine/script_store.h"
#include "engine/variables.h"
#include "platform/game_files.h"
#include "platform/host.h"

namespace velkan {

// The script language: the script and its labels, the variables, where
// execution stands and what it has seen. The readers and the language's own
// commands receive it; the program built on it answers the few requests the
// language makes of what lies above it.
struct ScriptEngine {
    ScriptEngine(Host& host, const std::string& gameDirectory)
        : host(host), gameDir(gameDirectory) {}
    virtual ~ScriptEngine() = default;
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    Host& host;
    GameDirectory gameDir;
    ScriptStore script;
    LabelIndex labels;
    ExecutionState exec;
    Variables vars;
    NameLog labelLog;  // labels passed: kept always, stored only with `labellog`
    NameLog fileLog;   // files shown: kept and stored with `filelog`

    // A reported error is about to end the run: whatever plays stops.
    virtual void stopForFatalError() = 0;
    // `return` ended the right-click subroutine that interrupted this wait,
    // which is shown again.
    virtual void resumeInterruptedWait(RgosubResumeKind kind) = 0;
};

}  // namespace velkan
