/*
 * Checks one game from loading to exit status: it reads the script, indexes its labels, looks for
 * the entry labels, walks the text and then writes the faults collected in one context. The label
 * index has to be built before the first label is checked. A fatal error cuts the collecting
 * short, but what was found until then is still written.
 */
#include "check/script_checker.h"

#include <algorithm>
#include <array>

#include "base/encoding.h"
#include "check/check_context.h"
#include "check/references.h"
#include "check/script_walk.h"
#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/program_exit.h"
#include "engine/script_loader.h"
#include "program/engine.h"
#include "resources/temporary_copy.h"

namespace velkan {
namespace {

// Where every run starts: the definition block, then the game.
constexpr std::array<std::string_view, 2> kEntryLabels = {"define", "start"};

void writeFault(const ScriptStore& script, const CheckFault& fault, std::ostream& out) {
    ScriptPlace place = placeInScript(script, fault.offset);
    out << scriptFileName(script, place) << ':' << place.line << ": "
        << (fault.warning ? "warning: " : "") << sjisToUtf8(fault.message) << '\n';
}

void checkEntryLabels(CheckContext& context) {
    // A missing entry label has no place of its own in the script, so it is reported at offset 0.
    for (std::string_view label : kEntryLabels) checkLabel(context, 0, std::string(label));
}

}  // namespace

int checkGame(Engine& engine, std::ostream& out) {
    CheckContext context(engine);
    try {
        ScriptReading reading = readScript(engine);
        for (const std::string& file : reading.utf8Files) out << file << ": read as UTF-8\n";
        for (const UnwritableCharacter& character : reading.unwritable) {
            context.report(int32_t(character.offset), unwritableText(character.codePoint));
        }
        buildLabelIndex(engine);
        checkEntryLabels(context);
        walkScript(context);
    } catch (const FatalScriptError& error) {
        context.report(engine.script.scriptCursor, faultMessage(error));
    }
    // Placed after the catch, so it also runs when a fatal error ended the walk.
    removeTempDir(engine);
    // Faults at the same offset keep the order in which they were found.
    std::stable_sort(context.faults.begin(), context.faults.end(),
                     [](const CheckFault& a, const CheckFault& b) { return a.offset < b.offset; });
    for (const CheckFault& fault : context.faults) writeFault(engine.script, fault, out);
    bool faulty = std::any_of(context.faults.begin(), context.faults.end(),
                              [](const CheckFault& fault) { return !fault.warning; });
    return faulty ? 1 : 0;
}

}  // namespace velkan
