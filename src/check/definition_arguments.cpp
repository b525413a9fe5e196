#include "check/definition_arguments.h"

#include "check/check_context.h"
#include "check/irregular_arguments.h"
#include "program/engine.h"
#include "resources/resource_name.h"

namespace velkan {

void defineNumericAlias(CheckContext& context) {
    SyntaxReader& reader = context.reader;
    std::string name = reader.readToken();
    reader.expectComma();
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
    if (number && *number >= 0 && *number < kEffectTableSize) {
        context.definedEffects[size_t(*number)] = true;
    }
}

// Archives named later than a line are not searched for that line's files,
// as in a run.
void addArchiveBinding(CheckContext& context) {
    KnownText binding = context.reader.readString();
    if (binding) context.engine.resources.archiveBindings.push_back(lowerAsciiLetters(*binding));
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
