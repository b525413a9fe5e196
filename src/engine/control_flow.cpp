#include "engine/control_flow.h"

#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/program_exit.h"
#include "engine/readers.h"
#include "engine/script_engine.h"

namespace velkan {
namespace {

constexpr const char* kStackError = "スタックエラー";
constexpr const char* kSkipOutOfScript = "SKIPがスクリプトの範囲を飛び出しました。";

[[noreturn]] void reportSkipOutOfScript(ScriptEngine& engine) {
    reportError(engine, "構文エラー", kSkipOutOfScript);
}

// Forward n lines: past the next n line ends, the one under the cursor first.
void skipForward(ScriptEngine& engine, int32_t lines) {
    ScriptStore& script = engine.script;
    for (int32_t i = 0; i < lines; ++i) {
        while (script.current() != '\n') {
            if (script.current() == 0) reportSkipOutOfScript(engine);
            ++script.scriptCursor;
        }
        ++script.scriptCursor;
    }
}

// Back to the line end before the target line, which the execution loop
// steps over; the first line of the script has none, so execution starts at
// offset 0 itself.
void skipBackward(ScriptEngine& engine, int64_t lines) {
    ScriptStore& script = engine.script;
    int32_t position = script.scriptCursor;
    if (script.at(position) == '\n') --position;
    int64_t moves = 1 + int64_t(lines);
    for (int64_t move = 1; move <= moves; ++move) {
        while (position > 0 && script.at(position) != '\n') --position;
        if (position < 0 || script.at(position) != '\n') {
            if (move < moves) reportSkipOutOfScript(engine);
            script.scriptCursor = 0;
            return;
        }
        --position;
    }
    script.scriptCursor = position + 1;
}

}  // namespace

void pushReturnOffset(ScriptEngine& engine, int32_t offset, const char* overflowMessage) {
    std::vector<int32_t>& stack = engine.exec.callStack;
    if (stack.size() >= size_t(kCallStackDepth)) reportError(engine, kStackError, overflowMessage);
    stack.push_back(offset);
}

void commandGoto(ScriptEngine& engine) {
    jumpToLabel(engine, readLabel(engine));
}

// The return offset is just after the label argument, so the rest of the
// line runs after the return.
void commandGosub(ScriptEngine& engine) {
    std::string label = readLabel(engine);
    pushReturnOffset(engine, engine.script.scriptCursor, "gosub文のせいでスタックが溢れました。");
    jumpToLabel(engine, label);
}

void commandReturn(ScriptEngine& engine) {
    ExecutionState& exec = engine.exec;
    if (exec.callStack.empty()) {
        reportError(engine, kStackError, "returnとgosub文が正しく対応していません。");
    }
    engine.script.scriptCursor = exec.callStack.back();
    exec.callStack.pop_back();
    if (!exec.rgosubPending) return;
    exec.rgosubPending = false;
    engine.resumeInterruptedWait(exec.rgosubResumeKind);
}

// Labels before the chosen one are read and dropped; those after it are not
// read at all.
void commandTablegoto(ScriptEngine& engine) {
    int32_t position = readNumber(engine);
    expectComma(engine);
    for (int32_t i = 0; i < position; ++i) {
        readLabel(engine);
        expectComma(engine);
    }
    jumpToLabel(engine, readLabel(engine));
}

void commandSkip(ScriptEngine& engine) {
    int32_t lines = readNumber(engine);
    if (lines > 0) skipForward(engine, lines);
    if (lines < 0) skipBackward(engine, -int64_t(lines));
}

void commandJumpf(ScriptEngine& engine) {
    ScriptStore& script = engine.script;
    while (script.current() != kJumpMarker) {
        if (script.current() == 0) {
            reportError(engine, "エラー", "jumpfの飛び先の~がスクリプトの終わりまでにありません。");
        }
        ++script.scriptCursor;
    }
    ++script.scriptCursor;
}

void commandJumpb(ScriptEngine& engine) {
    ScriptStore& script = engine.script;
    while (script.current() != kJumpMarker) {
        if (script.scriptCursor == 0) {
            reportError(engine, "エラー", "jumpbの飛び先の~がスクリプトの始めまでにありません。");
        }
        --script.scriptCursor;
    }
    ++script.scriptCursor;
}

void commandEnd(ScriptEngine&) {
    throw ProgramEnd{};
}

}  // namespace velkan
