#include "program/execution_loop.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/script_messages.h"
#include "engine/story_text.h"
#include "persist/read_marks.h"
#include "persist/save_point.h"
#include "platform/close_signals.h"
#include "program/dispatcher.h"
#include "program/engine.h"
#include "program/program.h"
#include "program/window_procedure.h"
#include "text/text_output.h"
#include "waits/traps.h"

namespace velkan {
namespace {

// Between waits nothing takes the host's events, but the host gathers them
// every kElementsPerGathering elements or once the clock's millisecond has
// moved on, whichever comes first: the window stays alive and the click trap
// sees a click within a millisecond, at a fraction of an element's cost.
class EventGathering {
public:
    explicit EventGathering(Host& host) : host_(host), lastMs_(host.clock().nowMs()) {}

    void elementStarts() {
        Clock& clock = host_.clock();
        clock.elementStarts();
        const uint32_t now = clock.nowMs();
        if (++elements_ < kElementsPerGathering && now == lastMs_) return;
        elements_ = 0;
        lastMs_ = now;
        host_.gatherEvents();
    }

private:
    static constexpr int kElementsPerGathering = 1000;
    Host& host_;
    uint32_t lastMs_;
    int elements_ = 0;
};

bool isCommandStart(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
}

void runStoryText(Engine& engine) {
    if (engine.exec.definitionPhase) {
        reportError(engine, "定義ブロックエラー", kStoryTextInDefinitionsMessage);
    }
    std::string piece = expandStoryText(engine, engine.text.textGosubOn);
    outputText(engine, piece);
    if (engine.exec.resetRequested) resetGame(engine);
}

void skipComment(ScriptStore& script) {
    while (script.current() != '\n' && script.current() != 0) ++script.scriptCursor;
}

// Runs the element at scriptCursor. Returns false when the definition phase
// has just ended.
bool runElement(Engine& engine) {
    ScriptStore& script = engine.script;
    unsigned char byte = script.current();
    switch (byte) {
        case 0:
            reportError(engine, "スクリプトエラー", "ファイルの終端に達しました。");
        case '\t':
        case '\n':
        case ' ':
        case ':':
        case '~':
            ++script.scriptCursor;
            return true;
        case '*':
            engine.labelLog.add(readLabel(engine));
            return true;
        case ';':
            skipComment(script);
            return true;
        default:
            break;
    }
    if (isCommandStart(byte)) {
        std::string name = readToken(engine);
        dispatchCommand(engine, name);
        return !(engine.exec.definitionPhase && engine.exec.gameCommandSeen);
    }
    runStoryText(engine);
    return true;
}

}  // namespace

void executeScript(Engine& engine, bool definitionPhase) {
    ScriptStore& script = engine.script;
    engine.exec.definitionPhase = definitionPhase;
    if (definitionPhase) {
        jumpToLabel(engine, "define");
        engine.traps.clickTrapLabel.clear();
        engine.exec.gameCommandSeen = false;
    }
    while (script.current() == ' ' || script.current() == '\t') ++script.scriptCursor;
    EventGathering gathering(engine.host);
    while (!engine.exec.fullRestartRequested) {
        // A script that never waits never pumps: it must see the signal itself.
        if (closeSignalReceived()) windowProcedure(engine, HostEvent{EventKind::Terminate});
        gathering.elementStarts();
        engine.host.noteScriptProgress();
        runTraps(engine);
        if (!definitionPhase && engine.persist.saveEnabled && engine.text.column == 0 &&
            engine.text.offsetX == 0 && engine.text.row == 0) {
            recordSavePoint(engine);
        }
        markRead(engine);
        if (!runElement(engine)) return;
    }
}

}  // namespace velkan
