#include "engine/conditions.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/script_messages.h"
#include "program/engine.h"

namespace velkan {
namespace {

enum class Comparison { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

[[noreturn]] void reportBadCondition(Engine& engine) {
    reportError(engine, "エラー", kBadConditionMessage);
}

bool takeByte(ScriptStore& script, char byte) {
    if (script.current() != static_cast<unsigned char>(byte)) return false;
    ++script.scriptCursor;
    return true;
}

// = == != <> > >= < <=; a lone '!' is refused like any other byte.
Comparison readComparison(Engine& engine) {
    ScriptStore& script = engine.script;
    if (takeByte(script, '=')) {
        takeByte(script, '=');
        return Comparison::Equal;
    }
    if (takeByte(script, '!')) {
        if (!takeByte(script, '=')) reportBadCondition(engine);
        return Comparison::NotEqual;
    }
    if (takeByte(script, '<')) {
        if (takeByte(script, '>')) return Comparison::NotEqual;
        return takeByte(script, '=') ? Comparison::LessOrEqual : Comparison::Less;
    }
    if (takeByte(script, '>')) {
        return takeByte(script, '=') ? Comparison::GreaterOrEqual : Comparison::Greater;
    }
    reportBadCondition(engine);
}

bool compare(int32_t a, Comparison comparison, int32_t b) {
    switch (comparison) {
        case Comparison::Equal:
            return a == b;
        case Comparison::NotEqual:
            return a != b;
        case Comparison::Greater:
            return a > b;
        case Comparison::GreaterOrEqual:
            return a >= b;
        case Comparison::Less:
            return a < b;
        case Comparison::LessOrEqual:
            return a <= b;
    }
    return false;
}

// `fchk` and `lchk` look at what this run and earlier ones have seen, which
// the definition block cannot know yet.
void requireLogCheck(Engine& engine, const char* keyword, const char* definitionBlockMessage) {
    if (readToken(engine) != keyword) reportBadCondition(engine);
    if (engine.exec.definitionPhase) reportError(engine, "エラー", definitionBlockMessage);
}

bool readClause(Engine& engine) {
    skipBlanks(engine);
    switch (engine.script.current()) {
        case 'f':
            requireLogCheck(engine, "fchk", kFchkInDefinitionsMessage);
            return engine.persist.fileLog.contains(readString(engine));
        case 'l':
            requireLogCheck(engine, "lchk", kLchkInDefinitionsMessage);
            return engine.persist.labelLog.contains(readLabel(engine));
        default:
            break;
    }
    int32_t a = readNumber(engine);
    skipBlanks(engine);
    Comparison comparison = readComparison(engine);
    int32_t b = readNumber(engine);
    return compare(a, comparison, b);
}

// Stops at the first clause that decides against the line; '&' or '&&'
// joins clauses.
void runCondition(Engine& engine, bool negated) {
    ScriptStore& script = engine.script;
    for (;;) {
        bool passes = readClause(engine) != negated;
        if (passes && takeByte(script, '&')) {
            takeByte(script, '&');
            continue;
        }
        if (passes) return;
        while (script.current() != '\n' && script.current() != 0) ++script.scriptCursor;
        if (script.current() == '\n') ++script.scriptCursor;
        return;
    }
}

}  // namespace

void commandIf(Engine& engine) {
    runCondition(engine, false);
}

void commandNotif(Engine& engine) {
    runCondition(engine, true);
}

}  // namespace velkan
