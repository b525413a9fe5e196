/*
 * Reads a command's arguments by walking its pattern word by word. Punctuation words steer the
 * walk, and the others pick a function from one table. These functions share the context's reader,
 * whose cursor moves on as they read, so they must run in pattern order. The readers for labels,
 * pictures and files pass what they read to a check, together with the offset where it began.
 */
#include "check/argument_kinds.h"

#include <unordered_map>

#include "check/check_context.h"
#include "check/definition_arguments.h"
#include "check/irregular_arguments.h"
#include "check/references.h"

namespace velkan {
namespace {

using KindReader = void (*)(CheckContext&);

constexpr std::string_view kComma = ",";
constexpr std::string_view kOptionalRest = "[";
constexpr std::string_view kRepeatLast = "...";

// The checker's own words for a variable of the wrong kind: each command has
// its own text for it, which only its handler knows.
constexpr const char* kNumericVariableExpected = "a numeric variable (%) is needed here";
constexpr const char* kStringVariableExpected = "a string variable ($) is needed here";
constexpr const char* kVariableExpected = "a variable (% or $) is needed here";

// `mov` and `add`: the value's kind follows the variable's.
void readAssignment(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    // Has to be read first, since its kind picks the reader for the value: a numeric variable
    // leads to readNumber, a string variable to readString.
    VariableKind kind = reader.readDestination(kVariableExpected);
    reader.expectComma();
    if (kind == VariableKind::Numeric) {
        reader.readNumber();
    } else {
        reader.readString();
    }
}

// A music name: "*n" is a CD track, anything else a file.
void readMusic(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    reader.skipBlanks();
    const int32_t offset = reader.cursor;
    KnownText name = reader.readString();
    // "*3" ends here with no file looked for; a name whose text is not known goes on to
    // checkResource.
    if (name && name->starts_with('*')) return;
    checkResource(context, offset, name);
}

// A standing slot's letter: any byte is taken, as the scene commands take it.
void readSlotLetter(CheckContext& context) {
    context.reader.skipBlanks();
    context.reader.advance();
}

// Built on the first call and kept; the keys view string literals, so they stay valid for the
// whole run.
const std::unordered_map<std::string_view, KindReader>& kindReaders() {
    static const std::unordered_map<std::string_view, KindReader> readers = {
        {"n", [](CheckContext& c) { c.reader.readNumber(); }},
        {"s", [](CheckContext& c) { c.reader.readString(); }},
        {"#", [](CheckContext& c) { c.reader.readColour(); }},
        {"%", [](CheckContext& c) { c.reader.readNumericDestination(kNumericVariableExpected); }},
        {"$", [](CheckContext& c) { c.reader.readStringDestination(kStringVariableExpected); }},
        {"word", [](CheckContext& c) { c.reader.readToken(); }},
        {"l", readCheckedLabel},
        {"p", readCheckedPicture},
        {"file", readCheckedFile},
        {"music", readMusic},
        {"set", readAssignment},
        {"e", readEffectArgument},
        {"effectkind", readEffectDefinition},
        {"condition", readCondition},
        {"choices", readChoices},
        {"choicetexts", readChoiceTexts},
        {"menuitems", readRmenuItems},
        {"trapcontrol", readTrapArgument},
        {"timedtrap", readTimerTrapArgument},
        {"tint", readMonocroArgument},
        {"background", readBackground},
        {"slot", readSlotLetter},
        {"windowarea", readWindowBackgroundAndArea},
        {"window", readWindowBackground},
        {"cursor", readCursorFile},
        {"buttonpicture", readButtonPicture},
        {"numberalias", defineNumericAlias},
        {"textalias", defineStringAlias},
        {"effectdef", defineEffect},
        {"archive", addArchiveBinding},
        {"archiveset", useArchiveSet},
        {"pictureplugin", addPicturePlugin},
        {"enddefinitions", endDefinitionBlock},
    };
    return readers;
}

void readKind(CheckContext& context, std::string_view kind) {
    // A word that is not in the table makes at() throw std::out_of_range; isPatternWord can tell
    // beforehand.
    kindReaders().at(kind)(context);
}

}  // namespace

void readArguments(CheckContext& context, std::string_view pattern) {
    std::string_view last;
    // With "n , l ..." and three labels in the script, the number, a comma and one label are read
    // by the first three words, then "..." reads two more commas and labels.
    while (!pattern.empty()) {
        size_t end = pattern.find(' ');
        std::string_view word = pattern.substr(0, end);
        // Drops exactly one blank, so two in a row would make an empty word, which the table does
        // not have.
        pattern = end == std::string_view::npos ? "" : pattern.substr(end + 1);
        if (word == kComma) {
            context.reader.expectComma();
        } else if (word == kOptionalRest) {
            // The comma itself is left to the pattern's next word. Once it is there the rest is
            // required: "[ , n , n" takes two numbers or none.
            if (!context.reader.commaFollows()) return;
        } else if (word == kRepeatLast) {
            while (context.reader.commaFollows()) {
                context.reader.expectComma();
                readKind(context, last);
            }
        } else {
            readKind(context, word);
            // Only kinds are remembered, so "..." repeats the last argument and not a comma.
            last = word;
        }
    }
}

bool isPatternWord(std::string_view word) {
    return word == kComma || word == kOptionalRest || word == kRepeatLast ||
           kindReaders().contains(word);
}

void readCheckedLabel(CheckContext& context) {
    context.reader.skipBlanks();
    // Taken in a statement of its own: readLabel moves the cursor, and C++ does not fix the order
    // in which a call's arguments are evaluated.
    const int32_t offset = context.reader.cursor;
    checkLabel(context, offset, context.reader.readLabel());
}

void readCheckedPicture(CheckContext& context) {
    context.reader.skipBlanks();
    const int32_t offset = context.reader.cursor;
    checkPicture(context, offset, context.reader.readString());
}

void readCheckedFile(CheckContext& context) {
    context.reader.skipBlanks();
    const int32_t offset = context.reader.cursor;
    checkResource(context, offset, context.reader.readString());
}

}  // namespace velkan
