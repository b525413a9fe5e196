/*
 * Stores the archive settings a script makes; initialisationPass empties the bindings before each
 * definition run, so `arc` starts from none.
 */
#include "resources/archive_commands.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "program/engine.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"

namespace velkan {

void commandVka(Engine& engine) {
    engine.resources.archiveMode = true;
}

void commandArc(Engine& engine) {
    std::string binding = readString(engine);
    auto& bindings = engine.resources.archiveBindings;
    // Equality is enough because bindings are added one at a time; kMaxArchiveBindings of them
    // fit.
    if (bindings.size() == kMaxArchiveBindings) {
        reportError(engine, kErrorTitle, kTooManyPluginSettingsMessage);
    }
    bindings.push_back(lowerAsciiLetters(binding));
}

void emptyArchiveBindings(Engine& engine) {
    engine.resources.archiveBindings.clear();
}

}  // namespace velkan
