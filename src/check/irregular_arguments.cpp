/*
 * Reads arguments whose form depends on their first characters, and lists that go on for as long
 * as a joining character follows. The functions share the context's reader: they look at what
 * stands at the cursor, choose a branch and consume the text through it, handing labels, files and
 * pictures to the checked readers. Text that fits no branch throws SyntaxFault and leaves the
 * cursor where reading stopped.
 */
#include "check/irregular_arguments.h"

#include <algorithm>
#include <array>

#include "check/argument_kinds.h"
#include "check/check_context.h"
#include "engine/script_messages.h"
#include "graphics/effects/effect_state.h"
#include "system_menu/system_menu_state.h"

namespace velkan {
namespace {

constexpr std::array<std::string_view, 3> kTrapWords = {"off", "stop", "resume"};

template <size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool namesAnAction(std::string_view word) {
    return std::ranges::any_of(kRmenuKeywords,
                               [&](const ActionKeyword& k) { return k.keyword == word; });
}

[[noreturn]] void fault(const char* message) {
    throw SyntaxFault{message};
}

// = == != <> > >= < <=
void readComparison(SyntaxReader& reader) {
    if (reader.take('=')) {
        reader.take('=');
    } else if (reader.take('!')) {
        if (!reader.take('=')) fault(kBadConditionMessage);
    } else if (reader.take('<')) {
        // At most one more character is taken: "<>" and "<=" are consumed whole, while "<5" leaves
        // the 5 for the number reader.
        if (!reader.take('>')) reader.take('=');
    } else if (reader.take('>')) {
        reader.take('=');
    } else {
        fault(kBadConditionMessage);
    }
}

// What this and earlier runs have seen is not known yet while the
// definition block runs.
void requireLogCheck(CheckContext& context, std::string_view keyword,
                     const char* definitionBlockMessage) {
    // The word is tested before the phase, so a misspelt one is a bad condition even inside the
    // definition block.
    if (context.reader.readToken() != keyword) fault(kBadConditionMessage);
    if (context.definitionPhase) fault(definitionBlockMessage);
}

void readClause(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    // One byte decides. A clause that begins with 'f' or 'l' must be the whole keyword; it is not
    // tried as a number afterwards.
    switch (reader.peek()) {
        case 'f':
            requireLogCheck(context, "fchk", kFchkInDefinitionsMessage);
            reader.readString();
            return;
        case 'l':
            requireLogCheck(context, "lchk", kLchkInDefinitionsMessage);
            readCheckedLabel(context);
            return;
        default:
            break;
    }
    // Both sides are read for their syntax alone, and the values are dropped.
    reader.readNumber();
    reader.skipBlanks();
    readComparison(reader);
    reader.readNumber();
}

void readChoiceList(CheckContext& context, bool withLabels) {
    SyntaxReader& reader = context.reader;
    // The comma is only peeked at in the last step and consumed by expectComma on the next turn.
    // With labels, `"a",*x,"b",*y` takes two turns: after *x a comma is seen, after *y none is,
    // and the list ends. Blanks and line ends are skipped before and after an entry, so those
    // behind the last one are consumed too.
    for (bool first = true;; first = false) {
        if (!first) reader.expectComma();
        reader.skipBlanksAndLineEnds();
        reader.readString();
        if (withLabels) {
            reader.expectComma();
            readCheckedLabel(context);
        }
        reader.skipBlanksAndLineEnds();
        if (reader.peek() != ',') return;
    }
}

// A label, or one of the control words; anything else is the command's fault.
void readTrapControl(CheckContext& context, const char* message) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    if (reader.peek() == '*') {
        readCheckedLabel(context);
        return;
    }
    if (!isOneOf(reader.readToken(), kTrapWords)) fault(message);
}

// A word read ahead that turns out to be no word: the cursor goes back.
bool wordFollows(SyntaxReader& reader, std::string_view word) {
    reader.skipBlanks();
    const int32_t start = reader.cursor;
    if (reader.readToken() == word) return true;
    // Only the word is given back; the blanks before it stay skipped. The caller can then read the
    // same place as a name or a string.
    reader.cursor = start;
    return false;
}

}  // namespace

void readCondition(CheckContext& context) {
    // '&' or '&&' joins clauses.
    for (;;) {
        readClause(context);
        // A clause that is not followed by '&' ends the condition, so `%1=1&&%2>0` takes two
        // turns.
        if (!context.reader.take('&')) return;
        context.reader.take('&');
    }
}

void readChoices(CheckContext& context) {
    readChoiceList(context, true);
}

void readChoiceTexts(CheckContext& context) {
    readChoiceList(context, false);
}

void readRmenuItems(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    for (;;) {
        reader.readString();
        reader.expectComma();
        if (!namesAnAction(reader.readToken())) fault(kRmenuParameterMessage);
        if (!reader.commaFollows()) return;
        reader.expectComma();
    }
}

void readTrapArgument(CheckContext& context) {
    readTrapControl(context, kTrapParameterMessage);
}

void readTimerTrapArgument(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    // Noted before readTrapControl moves the cursor past the '*'. Only a label is followed by a
    // comma and a number; the control words end the argument.
    const bool label = reader.peek() == '*';
    readTrapControl(context, kTimerTrapParameterMessage);
    if (!label) return;
    reader.expectComma();
    reader.readNumber();
}

void readMonocroArgument(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    if (reader.peek() == '#') {
        reader.readColour();
    } else if ((reader.peek() | 0x20) != 'o' || reader.readToken() != "off") {
        // Setting bit 0x20 turns 'O' (0x4F) into 'o' (0x6F), so either case passes the first test.
        // Any other first byte faults without the token being read.
        fault(kMonocroParameterMessage);
    }
}

void readBackground(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    if (reader.peek() == '#') {
        reader.readColour();
        return;
    }
    // A name in quotes is not tried as a word, so "black" in quotes is a picture name. When the
    // first try fails it restores the cursor, which the second one relies on.
    if (reader.peek() != '"' && (wordFollows(reader, "black") || wordFollows(reader, "white"))) {
        return;
    }
    readCheckedPicture(context);
}

void readWindowBackgroundAndArea(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    // Tested before readWindowBackground consumes the '#'. A colour is followed by four numbers, a
    // picture by two.
    const bool colour = reader.peek() == '#';
    readWindowBackground(context);
    readArguments(context, colour ? ", n , n , n , n" : ", n , n");
}

void readWindowBackground(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    if (reader.peek() == '#') {
        reader.readColour();
    } else {
        readCheckedPicture(context);
    }
}

void readCursorFile(CheckContext& context) {
    if (!wordFollows(context.reader, "off")) readCheckedFile(context);
}

void readButtonPicture(CheckContext& context) {
    if (!wordFollows(context.reader, "clear")) readCheckedPicture(context);
}

void readEffectDefinition(CheckContext& context) {
    KnownNumber kind = context.reader.readNumber();
    // An unknown kind equals none of the constants. It passes this test, reads one number and
    // returns at the next, so no picture is asked for.
    if (kind == kEffectInstant) return;
    context.reader.expectComma();
    context.reader.readNumber();
    if (kind != kEffectMaskWipe && kind != kEffectSoftMask) return;
    context.reader.expectComma();
    readCheckedPicture(context);
}

void readEffectArgument(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    const int32_t offset = reader.cursor;
    KnownNumber number = reader.readNumber();
    if (reader.commaFollows()) {
        // With more arguments behind the number the effect is spelt out in place, so the table of
        // defined effects is not consulted.
        readArguments(context, ", n [ , p");
        return;
    }
    // A number that comes from a variable leaves `defined` false but is not reported, because the
    // report also needs a known number. A known number outside 0 to kEffectTableSize - 1 is
    // reported as undefined.
    const bool defined = number && *number >= 0 && *number < kEffectTableSize &&
                         context.definedEffects[size_t(*number)];
    if (number && !defined) context.report(offset, kUndefinedEffectMessage);
}

}  // namespace velkan
