/*
 * Fills a fixed message with the shown form of the name and passes it to reportError, which must
 * not return because both functions are [[noreturn]].
 */
#include "resources/resource_reports.h"

#include <string>

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "program/engine.h"
#include "resources/resource_constants.h"

namespace velkan {

void reportResourceNotFound(Engine& engine, std::string_view name) {
    // The result of shownName lives until this statement ends, so the c_str() pointer stays valid
    // inside formatText.
    reportError(engine, kLoadErrorTitle,
                formatText(kCannotOpenFileMessage, shownName(name).c_str()));
}

void reportMissingArchiveMember(Engine& engine, std::string_view name) {
    reportError(engine, kErrorTitle,
                formatText(kMissingArchiveMemberMessage, shownName(name).c_str()));
}

}  // namespace velkan
