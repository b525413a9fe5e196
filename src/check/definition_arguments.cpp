/*
 * Reads the arguments of definition commands and keeps what they define, in the alias tables and
 * effect table of the check context and in the engine's archive and plug-in lists. The handlers
 * read from left to right on the shared cursor and store last, so a malformed argument throws
 * before it leaves anything behind. A value that only a run knows is replaced by a default or
 * dropped.
 */
#include "check/definition_arguments.h"

#include "check/check_context.h"
#include "check/irregular_arguments.h"
#include "program/engine.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"

namespace velkan {

void defineNumericAlias(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    std::string name = reader.readToken();
    reader.expectComma();
    // The right side is evaluated first, so a fault in the number adds no entry. An unknown value
    // is stored as 0, which keeps the name in the table.
    context.aliases.numeric[name] = reader.readNumber().value_or(0);
}

void defineStringAlias(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    std::string name = reader.readToken();
    reader.expectComma();
    context.aliases.strings[name] = reader.readString().value_or("");
}

// `effect n, kind [, duration [, mask]]`
void defineEffect(CheckContext& context) {
    KnownNumber number = context.reader.readNumber();
    context.reader.expectComma();
    readEffectDefinition(context);
    // The range test comes before the cast, so -1 cannot turn into a huge index.
    if (number && *number >= 0 && *number < kEffectTableSize) {
        context.definedEffects[size_t(*number)] = true;
    }
}

// Archives named later than a line are not searched for that line's files,
// as in a run.
void addArchiveBinding(CheckContext& context) {
    context.reader.skipBlanks();
    const int32_t offset = context.reader.cursor;
    KnownText binding = context.reader.readString();
    if (!binding) return;
    std::string lowered = lowerAsciiLetters(*binding);
    size_t separator = lowered.find(kBindingSeparator);
    // The binding is recorded below whether or not it draws the warning.
    if (separator != std::string::npos &&
        baseName(std::string_view(lowered).substr(separator + 1)) != kPlainArchiveReader) {
        context.warn(offset, kPluginConsentWarning);
    }
    context.engine.resources.archiveBindings.push_back(std::move(lowered));
}

// The plug-in is only named: the pictures it would read are then not
// reported.
void addPicturePlugin(CheckContext& context) {
    KnownText entry = context.reader.readString();
    if (entry) context.engine.pictures.pluginEntries.push_back(lowerAsciiLetters(*entry));
}

void useArchiveSet(CheckContext& context) {
    context.engine.resources.archiveMode = true;
}

void endDefinitionBlock(CheckContext& context) {
    context.definitionPhase = false;
}

}  // namespace velkan
