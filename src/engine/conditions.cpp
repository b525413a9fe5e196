/*
 * Decides whether the rest of an `if` or `notif` line runs, purely by where it leaves
 * scriptCursor. runCondition takes the clauses in order through readClause, which compares two
 * numbers or looks a name up in the file or label log. When the condition holds, the cursor stays
 * in front of the rest of the line; when it fails, the cursor moves to the start of the next line.
 * Malformed input goes to reportError, which does not return.
 */
#include "engine/conditions.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/script_engine.h"
#include "engine/script_messages.h"

namespace velkan {
namespace {

enum class Comparison { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

[[noreturn]] void reportBadCondition(ScriptEngine& engine) {
    reportError(engine, "エラー", kBadConditionMessage);
}

// Consumes the byte only on a match, so a failed try leaves the cursor in place for the next one.
bool takeByte(ScriptStore& script, char byte) {
    if (script.current() != static_cast<unsigned char>(byte)) return false;
    ++script.scriptCursor;
    return true;
}

// = == != <> > >= < <=; a lone '!' is refused like any other byte.
Comparison readComparison(ScriptEngine& engine) {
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
void requireLogCheck(ScriptEngine& engine, const char* keyword,
                     const char* definitionBlockMessage) {
    if (readToken(engine) != keyword) reportBadCondition(engine);
    if (engine.exec.definitionPhase) reportError(engine, "エラー", definitionBlockMessage);
}

bool readClause(ScriptEngine& engine) {
    skipBlanks(engine);
    // The first byte alone picks the log check, so a numeric alias starting with a lower-case f or
    // l cannot open a clause.
    switch (engine.script.current()) {
        case 'f':
            requireLogCheck(engine, "fchk", kFchkInDefinitionsMessage);
            return engine.fileLog.contains(readString(engine));
        case 'l':
            requireLogCheck(engine, "lchk", kLchkInDefinitionsMessage);
            return engine.labelLog.contains(readLabel(engine));
        default:
            break;
    }
    int32_t a = readNumber(engine);
    // readNumber returns 0 for a bare sign without skipping the blanks after it, so they are
    // skipped here.
    skipBlanks(engine);
    Comparison comparison = readComparison(engine);
    int32_t b = readNumber(engine);
    return compare(a, comparison, b);
}

// Stops at the first clause that decides against the line; '&' or '&&'
// joins clauses.
void runCondition(ScriptEngine& engine, bool negated) {
    ScriptStore& script = engine.script;
    for (;;) {
        // With `notif 1=2 & 3=3` the first clause is false and passes, the second is true and
        // fails, so the line is skipped.
        bool passes = readClause(engine) != negated;
        if (passes && takeByte(script, '&')) {
            takeByte(script, '&');
            continue;
        }
        if (passes) return;
        while (script.current() != '\n' && script.current() != 0) ++script.scriptCursor;
        // At the final NUL the cursor stays put, so it does not run past the script.
        if (script.current() == '\n') ++script.scriptCursor;
        return;
    }
}

}  // namespace

void commandIf(ScriptEngine& engine) {
    runCondition(engine, false);
}

void commandNotif(ScriptEngine& engine) {
    runCondition(engine, true);
}

}  // namespace velkan
