/*
 * Steps through the loaded script and chooses by the first byte of each element between
 * separators, labels, comments, commands and story text. A command is looked up in the command
 * table, which also supplies the pattern its arguments are read by. The context carries the shared
 * cursor and the definition phase, which decides what is allowed where. Syntax faults thrown
 * further down are caught in the outer loop, so one pass can collect faults from many lines.
 */
#include "check/script_walk.h"

#include "check/argument_kinds.h"
#include "check/check_context.h"
#include "check/references.h"
#include "engine/script_messages.h"
#include "engine/text_format.h"
#include "program/command_table.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr std::string_view kDefinitionLabel = "define";

// Commands that reach beyond the game's files, which a run does only when
// the player agrees.
struct ConsentCommand {
    std::string_view name;
    const char* warning;
};
constexpr ConsentCommand kConsentCommands[] = {
    {"winexec", "winexec starts a program only when the player agrees"},
    {"shell", "shell opens an address or a file only when the player agrees"},
    {"spi", kPluginConsentWarning},
    {"soundpressplgin", kPluginConsentWarning},
};

void warnOfConsent(CheckContext& context, int32_t offset, std::string_view name) {
    for (const ConsentCommand& command : kConsentCommands) {
        if (command.name == name) context.warn(offset, command.warning);
    }
}

bool isCommandStart(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
}

// A word that is no command but begins with 'v' plays a voice file.
void checkVoice(CheckContext& context, int32_t offset, std::string_view name) {
    // The leading 'v' is dropped: `v101` asks for voice\101.wav.
    std::string file = formatText("voice\\%s.wav", std::string(name.substr(1)).c_str());
    checkResource(context, offset, file);
}

void checkCommand(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    const int32_t start = reader.cursor;
    std::string name = reader.readToken();
    const CommandEntry* entry = findCommandRow(name);
    // Tried only when the table has no such command, so a listed command that begins with 'v'
    // keeps its meaning.
    if (!entry && name.starts_with('v')) {
        checkVoice(context, start, name);
        return;
    }
    if (!entry || !entry->visibleIn(context.definitionPhase)) {
        context.report(start, formatText(kIllegalCommandMessage, name.c_str()));
        // There is no pattern to read the arguments by, so the rest of the line is passed over,
        // with any commands behind a ':'.
        reader.skipToLineEnd();
        return;
    }
    warnOfConsent(context, start, name);
    readArguments(context, entry->pattern);
}

// Story text runs to the line end; only the variables in it are read.
void checkStoryText(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    if (context.definitionPhase) {
        context.report(reader.cursor, kStoryTextInDefinitionsMessage);
        reader.skipToLineEnd();
        return;
    }
    for (;;) {
        unsigned char byte = reader.peek();
        // The line end is left in place for checkElement to step over.
        if (byte == 0 || byte == '\n') return;
        if (byte == '$') {
            reader.readString();
        } else if (byte == '%' && reader.peekAt(reader.cursor - 2) != '!') {
            // A '%' with a '!' two bytes before it is passed over as text, as in `!s%`.
            reader.readNumber();
        } else {
            reader.advance();
        }
    }
}

void checkElement(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    unsigned char byte = reader.peek();
    switch (byte) {
        case '\t':
        case '\n':
        case ' ':
        case ':':
        case '~':
            reader.advance();
            return;
        case '*':
            // endDefinitionBlock clears this flag again, so what lies between this label and that
            // command is judged as definitions.
            if (reader.readLabel() == kDefinitionLabel) context.definitionPhase = true;
            return;
        case ';':
            reader.skipToLineEnd();
            return;
        default:
            break;
    }
    if (isCommandStart(byte)) {
        checkCommand(context);
    } else {
        checkStoryText(context);
    }
}

}  // namespace

void walkScript(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    while (reader.peek() != 0) {
        try {
            checkElement(context);
        } catch (const SyntaxFault& fault) {
            context.report(reader.cursor, fault.message);
            // Without the skip, a fault that left the cursor at the start of an element would be
            // met again without end.
            reader.skipToLineEnd();
        }
    }
}

}  // namespace velkan
